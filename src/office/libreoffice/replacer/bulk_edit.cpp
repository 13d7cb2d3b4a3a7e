#include "office/libreoffice/replacer/bulk_edit.h"

#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/uno/Exception.hpp>

namespace trovane::libreoffice {

using css::uno::UNO_QUERY;

BulkEdit::BulkEdit(const css::uno::Reference<css::lang::XComponent>& document)
    : m_model(document, UNO_QUERY), m_actions(document, UNO_QUERY) {
    if (css::uno::Reference<css::document::XUndoManagerSupplier> undo(document, UNO_QUERY);
        undo.is()) {
        m_undo = undo->getUndoManager();
    }
    if (m_undo.is()) {
        m_undo->lock();
    }
    if (m_model.is()) {
        m_model->lockControllers();
    }
    if (m_actions.is()) {
        m_actions->addActionLock();
    }
}

BulkEdit::~BulkEdit() {
    // Unlocking only lets LibreOffice catch up; a document that refuses is closed without a
    // view anyway, and the replacements are made.
    try {
        if (m_actions.is()) {
            m_actions->removeActionLock();
        }
        if (m_model.is()) {
            m_model->unlockControllers();
        }
        if (m_undo.is()) {
            m_undo->unlock();
        }
    } catch (const css::uno::Exception&) {
    }
}

}  // namespace trovane::libreoffice
