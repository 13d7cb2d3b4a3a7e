#include "ui/table/cell_input_filter.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <string>

#include "core/text/editable_text.h"
#include "grid_texts.h"

namespace trovane {

namespace {

// So many refused characters are named; the message is one line of the status bar.
constexpr qsizetype kNamedCharacters = 10;

std::optional<std::string> BytesOf(const QString& text) {
    return CellBytesOf(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                           static_cast<std::size_t>(text.size())));
}

// Characters are whole code points: a surrogate pair stays together.
bool SplitsPair(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() &&
           text.at(at).isLowSurrogate();
}

QString Refusal(const QStringList& notCp932, bool joins, bool tooLong, std::size_t maxBytes) {
    QStringList parts;
    if (!notCp932.isEmpty()) {
        QString named;
        for (qsizetype i = 0; i < std::min(notCp932.size(), kNamedCharacters); ++i) {
            named += QStringLiteral("「%1」").arg(notCp932.at(i));
        }
        if (notCp932.size() > kNamedCharacters) {
            named += QStringLiteral("…");
        }
        parts << QString::fromUtf8(grid_texts::kCharNotCp932) + QStringLiteral(": ") + named;
    }
    if (joins) {
        parts << QString::fromUtf8(grid_texts::kCharJoinsDamagedByte);
    }
    if (tooLong) {
        parts << QString::fromUtf8(grid_texts::kCellTooLong).arg(maxBytes);
    }
    return parts.join(QStringLiteral("。"));
}

// Whether `after` is `before` with [from, to) replaced.
bool Replaces(const QString& before, qsizetype from, qsizetype to, const QString& after) {
    if (from < 0 || from > to || to > before.size()) {
        return false;
    }
    const qsizetype rest = before.size() - to;
    return after.size() >= from + rest &&
           QStringView(after).left(from) == QStringView(before).left(from) &&
           QStringView(after).right(rest) == QStringView(before).right(rest);
}

}  // namespace

CellInput FilterCellInput(const QString& before, qsizetype from, qsizetype to, const QString& after,
                          int cursor, std::size_t maxBytes) {
    const std::size_t limit = std::max(maxBytes, BytesOf(before).value_or(std::string()).size());
    if (const std::optional<std::string> bytes = BytesOf(after); bytes && bytes->size() <= limit) {
        return {true, after, cursor, {}};
    }

    // What the change inserted: all of `after` but the text around the selection it replaced, or
    // else but what it shares with `before` at the start and at the end.
    qsizetype head = from;
    qsizetype tail = before.size() - to;
    if (!Replaces(before, from, to, after)) {
        head = 0;
        const qsizetype shorter = std::min(before.size(), after.size());
        while (head < shorter && before.at(head) == after.at(head)) {
            ++head;
        }
        if (SplitsPair(after, head)) {
            --head;
        }
        tail = 0;
        while (tail < shorter - head &&
               before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail)) {
            ++tail;
        }
        if (SplitsPair(after, after.size() - tail)) {
            --tail;
        }
    }
    const QString start = after.left(head);
    const QString end = after.right(tail);
    const QString inserted = after.mid(head, after.size() - head - tail);

    QString kept;
    QStringList notCp932;
    bool joins = false;
    bool tooLong = false;
    for (qsizetype i = 0; i < inserted.size();) {
        const qsizetype length = SplitsPair(inserted, i + 1) ? 2 : 1;
        const QString character = inserted.mid(i, length);
        i += length;
        if (!BytesOf(character)) {
            if (!notCp932.contains(character)) {
                notCp932 << character;
            }
            continue;
        }
        const std::optional<std::string> bytes = BytesOf(start + kept + character + end);
        if (!bytes) {
            joins = true;  // after a damaged lead byte
            continue;
        }
        if (bytes->size() > limit) {
            tooLong = true;
            break;
        }
        kept += character;
    }
    const QString refusal = Refusal(notCp932, joins, tooLong, maxBytes);
    const QString text = start + kept + end;
    const std::optional<std::string> bytes = BytesOf(text);
    // A deletion can join a damaged byte to what follows it; and a change whose insertion is
    // refused whole leaves the selection it would have replaced.
    if ((kept.isEmpty() && !inserted.isEmpty()) || !bytes || bytes->size() > limit) {
        return {false, before, 0,
                refusal.isEmpty() ? Refusal({}, !bytes, bytes && bytes->size() > limit, maxBytes)
                                  : refusal};
    }
    return {true, text, static_cast<int>(head + kept.size()), refusal};
}

}  // namespace trovane
