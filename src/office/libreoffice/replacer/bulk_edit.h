// Holds back what LibreOffice does after every single change of a document (repainting, fitting
// row heights, recording an undo step) until a whole pair is replaced, when it catches up once.
#pragma once

#include <com/sun/star/document/XActionLockable.hpp>
#include <com/sun/star/document/XUndoManager.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>

namespace trovane::libreoffice {

class BulkEdit {
  public:
    explicit BulkEdit(const css::uno::Reference<css::lang::XComponent>& document);
    ~BulkEdit();
    BulkEdit(const BulkEdit&) = delete;
    BulkEdit& operator=(const BulkEdit&) = delete;

  private:
    css::uno::Reference<css::frame::XModel> m_model;
    css::uno::Reference<css::document::XActionLockable> m_actions;
    css::uno::Reference<css::document::XUndoManager> m_undo;
};

}  // namespace trovane::libreoffice
