/*
 * Turns down each request raised during loading and remembers why the first one came. handle
 * translates that request into a text for the user, then picks a refusing continuation from those
 * offered. Reason hands the text to the loading side, and one mutex guards it because the two may
 * run on different threads.
 */
#include "office/libreoffice/interaction_handler.h"

#include <com/sun/star/document/BrokenPackageRequest.hpp>
#include <com/sun/star/document/FilterOptionsRequest.hpp>
#include <com/sun/star/task/DocumentMSPasswordRequest.hpp>
#include <com/sun/star/task/DocumentMSPasswordRequest2.hpp>
#include <com/sun/star/task/DocumentPasswordRequest.hpp>
#include <com/sun/star/task/DocumentPasswordRequest2.hpp>
#include <com/sun/star/task/ErrorCodeRequest.hpp>
#include <com/sun/star/task/XInteractionAbort.hpp>
#include <com/sun/star/task/XInteractionDisapprove.hpp>

#include <cstdio>

#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;

// Tests the known request types one after another. Extraction also succeeds for types derived from
// the one asked for.
std::string ReasonFor(const Any& request) {
    if (request.isExtractableTo(cppu::UnoType<css::task::DocumentPasswordRequest>::get()) ||
        request.isExtractableTo(cppu::UnoType<css::task::DocumentPasswordRequest2>::get()) ||
        request.isExtractableTo(cppu::UnoType<css::task::DocumentMSPasswordRequest>::get()) ||
        request.isExtractableTo(cppu::UnoType<css::task::DocumentMSPasswordRequest2>::get())) {
        return texts::kOfficePassword;
    }
    if (css::task::ErrorCodeRequest error; request >>= error) {
        char code[16];
        // The cast keeps the bit pattern, so a code of 2049 reads 0x801 and a negative one takes
        // eight digits, which still fits the buffer.
        std::snprintf(code, sizeof code, "0x%X", static_cast<unsigned>(error.ErrCode));
        return std::string(texts::kOfficeDamaged)
            .append(" (")
            .append(texts::kOfficeErrorCode)
            .append(code)
            .append(")");
    }
    // A text import asks how to split the text: the file is no workbook or document at all.
    if (request.isExtractableTo(cppu::UnoType<css::document::FilterOptionsRequest>::get())) {
        return texts::kOfficeNoFormat;
    }
    if (request.isExtractableTo(cppu::UnoType<css::document::BrokenPackageRequest>::get())) {
        return texts::kOfficeDamaged;
    }
    // An unknown request is named by its UNO type, so that the message still tells what was asked.
    return std::string(texts::kOfficeDamaged)
        .append(" (")
        .append(ToUtf8(request.getValueTypeName()))
        .append(")");
}

}  // namespace

void RefusingInteractionHandler::handle(const Reference<css::task::XInteractionRequest>& request) {
    {
        // The lock covers only the stored reason and is released before the continuations are
        // called, since those are UNO calls that may take time.
        std::lock_guard lock(m_mutex);
        // An empty text means that nothing is recorded yet. Later requests are refused too but do
        // not replace the first reason.
        if (m_reason.empty()) {
            m_reason = ReasonFor(request->getRequest());
        }
    }
    const auto continuations = request->getContinuations();
    // Abort is sought in the whole list before disapproval is considered, so it wins even when it
    // is listed last.
    for (const auto& continuation : continuations) {
        if (Reference<css::task::XInteractionAbort> abort(continuation, UNO_QUERY); abort.is()) {
            abort->select();
            return;
        }
    }
    // When neither kind is offered, handle returns without selecting anything.
    for (const auto& continuation : continuations) {
        if (Reference<css::task::XInteractionDisapprove> no(continuation, UNO_QUERY); no.is()) {
            no->select();
            return;
        }
    }
}

// Returns a copy made under the lock, so the caller's text does not change if another request
// arrives.
std::string RefusingInteractionHandler::Reason() const {
    std::lock_guard lock(m_mutex);
    return m_reason;
}

}  // namespace trovane::libreoffice
