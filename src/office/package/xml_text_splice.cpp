#include "office/package/xml_text_splice.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "office/package/xml_chars.h"
#include "office/package/xml_lexer.h"
#include "office/package/xml_namespaces.h"

namespace trovane {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// A space mark may claim any count; beyond this many, its spaces are not all read as text (no
// placeholder is that long), so that a forged count cannot exhaust memory.
constexpr std::size_t kMostMarkChars = 4096;

bool Contains(const std::vector<XmlName>& names, const XmlName& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr bool IsXmlSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r';
}

bool IsAllXmlSpace(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return IsXmlSpace(static_cast<unsigned char>(c)); });
}

// "w:" of "w:t", or nothing for an element in the default namespace.
std::string PrefixPart(std::string_view qualified) {
    const std::string_view prefix = PrefixOf(qualified);
    return prefix.empty() ? std::string() : std::string(prefix) + ":";
}

struct Run {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t startTagEnd = 0;
    std::string_view qname;
    std::size_t propsBegin = kNone;
    std::size_t propsEnd = kNone;
    bool other = false;        // holds something besides properties, texts and marks
    bool holdsEdited = false;  // a paragraph or a run of its own is inside (a text box, a span in
                               // a link), or a dropped element: edited apart from the run
};

struct TextElement {
    std::size_t startTagBegin = 0;
    std::size_t startTagEnd = 0;
    std::string_view qname;
    bool spaceAttribute = false;  // has xml:space already
    int run = -1;
    bool runChild = false;  // a child of its run, which a line break can split around it
    int pieces = 0;
};

// A stretch of character data in a text element, or a mark standing for characters.
struct Piece {
    bool mark = false;
    bool cdata = false;
    std::size_t begin = 0;  // the bytes the piece is replaced in: the text, or the mark's element
    std::size_t end = 0;
    std::size_t first = 0;  // its characters in the paragraph's
    std::size_t count = 0;
    int text = -1;
    int run = -1;
    const TextMark* kind = nullptr;
    std::string_view qname;      // a mark's element
    std::string_view countName;  // a mark's count attribute as written, if it has one
    std::size_t markCount = 1;   // what the count attribute says
};

struct Paragraph {
    std::vector<Run> runs;
    std::vector<TextElement> texts;
    std::vector<Piece> pieces;
    std::vector<XmlChar> chars;
    std::vector<std::size_t> pieceOf;  // for each character
    std::vector<int> runStack;
    std::vector<std::pair<std::size_t, std::size_t>> dropped;

    // Whatever is inside a run at any depth (in its properties or its text too) keeps it, and
    // every run around it, from being removed; a removed run would take it along. edited: it is
    // edited on its own, so the runs must not be written anew either.
    void KeepOpenRuns(bool edited) {
        for (const int run : runStack) {
            Run& r = runs[static_cast<std::size_t>(run)];
            r.other = true;
            r.holdsEdited = r.holdsEdited || edited;
        }
    }

    void Clear() {
        runs.clear();
        texts.clear();
        pieces.clear();
        chars.clear();
        pieceOf.clear();
        runStack.clear();
        dropped.clear();
    }
};

// What an open element is to the splice.
struct Frame {
    bool paragraph = false;
    bool skipped = false;  // a skipped element or a mark: its contents are not text
    int run = -1;
    int text = -1;
    int propsOf = -1;
    int mark = -1;
    int dropped = -1;
};

// The new text of one piece: its bytes in lines, which line breaks of the value separate when
// the vocabulary writes them as markup between texts.
struct PieceOut {
    bool changed = false;
    std::vector<std::string> lines{std::string()};
    std::vector<bool> lineText{false};  // the line holds characters
    std::size_t removedMarks = 0;
    bool valueBefore = false;  // a mark's: the value is written before it
};

// What a text element holds once replaced, and the first and last character of the part its own
// start tag governs (up to the first break the value put in).
struct TextState {
    bool hasText = false;
    bool changed = false;
    bool firstLineOpen = true;
    char32_t first = 0;
    char32_t last = 0;

    void Feed(char32_t c) {
        hasText = true;
        if (firstLineOpen) {
            if (first == 0) {
                first = c;
            }
            last = c;
        }
    }
};

class Splicer {
  public:
    Splicer(std::string_view xml, const TextVocabulary& vocabulary, std::u32string placeholder,
            std::u32string value)
        : m_xml(xml),
          m_v(vocabulary),
          m_placeholder(std::move(placeholder)),
          m_valueLines(SplitValue(value)) {
        for (const TextMark& mark : m_v.marks) {
            if (mark.character == U'\n' && m_breakMark == nullptr) {
                m_breakMark = &mark;
            } else if (mark.character == U'\t' && m_tabMark == nullptr) {
                m_tabMark = &mark;
            } else if (mark.character == U' ' && m_spaceMark == nullptr) {
                m_spaceMark = &mark;
            }
        }
        m_valueEmpty = value.empty();
    }

    Result<XmlSplice> Splice();

  private:
    std::vector<std::u32string> SplitValue(std::u32string_view value) const;
    Paragraph* Current() { return m_open == 0 ? nullptr : &m_paragraphs[m_open - 1]; }
    Paragraph& PushParagraph();
    void Open(const XmlToken& tag);
    void Close(std::size_t end);
    Result<void> CharacterData(const XmlToken& token);
    int AddText(Paragraph& p, const XmlToken& tag);
    const TextMark* MarkOf(const XmlName& name) const;
    void Finish(Paragraph& p);
    void WriteValue(std::string_view prefix, PieceOut& out, TextState* state) const;
    void WriteMark(std::string& out, const TextMark& mark, std::string_view prefix,
                   std::size_t count) const;
    std::string BreakBetweenRuns(const Run& run) const;
    std::string JoinLines(const Paragraph& p, const Piece& piece, const PieceOut& out) const;
    std::string_view Bytes(std::size_t begin, std::size_t end) const {
        return m_xml.substr(begin, end - begin);
    }

    std::string_view m_xml;
    const TextVocabulary& m_v;
    std::u32string m_placeholder;
    std::vector<std::u32string> m_valueLines;
    bool m_valueEmpty = true;
    const TextMark* m_breakMark = nullptr;
    const TextMark* m_tabMark = nullptr;
    const TextMark* m_spaceMark = nullptr;

    XmlNamespaces m_ns;
    std::vector<Frame> m_frames;
    std::vector<Paragraph> m_paragraphs;  // kept for their vectors' room; m_open are in use
    std::size_t m_open = 0;
    std::size_t m_skip = 0;  // skipped elements open
    std::vector<XmlEdit> m_edits;
    int m_count = 0;
};

// Lines of the value, split at "\n", "\r\n" and "\r" when the vocabulary writes breaks as
// markup between texts; else one line, its line ends as "\n".
std::vector<std::u32string> Splicer::SplitValue(std::u32string_view value) const {
    const bool split = m_v.lineBreaks == LineBreakWriting::kInTextElement ||
                       m_v.lineBreaks == LineBreakWriting::kSplitRun;
    std::vector<std::u32string> lines(1);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char32_t c = value[i];
        if (c == U'\r' || c == U'\n') {
            if (c == U'\r' && i + 1 < value.size() && value[i + 1] == U'\n') {
                ++i;
            }
            if (split) {
                lines.emplace_back();
            } else {
                lines.back() += U'\n';
            }
            continue;
        }
        lines.back() += c;
    }
    return lines;
}

Paragraph& Splicer::PushParagraph() {
    if (m_open == m_paragraphs.size()) {
        m_paragraphs.emplace_back();
    }
    Paragraph& p = m_paragraphs[m_open++];
    p.Clear();
    return p;
}

const TextMark* Splicer::MarkOf(const XmlName& name) const {
    for (const TextMark& mark : m_v.marks) {
        if (mark.element == name) {
            return &mark;
        }
    }
    return nullptr;
}

int Splicer::AddText(Paragraph& p, const XmlToken& tag) {
    TextElement text;
    text.startTagBegin = tag.begin;
    text.startTagEnd = tag.end;
    text.qname = tag.name;
    text.run = p.runStack.empty() ? -1 : p.runStack.back();
    for (const XmlAttribute& attribute : tag.attributes) {
        if (m_ns.Attribute(attribute.name) == XmlName{xml_ns::kXml, "space"}) {
            text.spaceAttribute = true;
        }
    }
    p.texts.push_back(text);
    return static_cast<int>(p.texts.size() - 1);
}

void Splicer::Open(const XmlToken& tag) {
    m_ns.Open(tag);
    Frame frame;
    const XmlName name = m_ns.Element(tag.name);
    Paragraph* p = Current();
    const Frame* parent = m_frames.empty() ? nullptr : &m_frames.back();
    if (m_skip > 0) {
        m_frames.push_back(frame);
        return;
    }
    if (Contains(m_v.paragraphs, name)) {
        if (p != nullptr) {
            p->KeepOpenRuns(true);
        }
        Paragraph& inner = PushParagraph();
        frame.paragraph = true;
        if (Contains(m_v.texts, name)) {
            frame.text = AddText(inner, tag);
        }
        m_frames.push_back(frame);
        return;
    }
    if (p == nullptr) {
        m_frames.push_back(frame);
        return;
    }
    Run* parentRun = parent != nullptr && parent->run >= 0
                         ? &p->runs[static_cast<std::size_t>(parent->run)]
                         : nullptr;
    if (Contains(m_v.skipped, name)) {
        p->KeepOpenRuns(Contains(m_v.droppedWhenChanged, name));
        frame.skipped = true;
        ++m_skip;
        if (Contains(m_v.droppedWhenChanged, name)) {
            p->dropped.emplace_back(tag.begin, tag.end);
            frame.dropped = static_cast<int>(p->dropped.size() - 1);
        }
        m_frames.push_back(frame);
        return;
    }
    if (const TextMark* mark = MarkOf(name)) {
        Piece piece;
        piece.mark = true;
        piece.begin = tag.begin;
        piece.end = tag.end;
        piece.first = p->chars.size();
        piece.run = p->runStack.empty() ? -1 : p->runStack.back();
        piece.kind = mark;
        piece.qname = tag.name;
        if (!mark->countAttribute.local.empty()) {
            for (const XmlAttribute& attribute : tag.attributes) {
                if (m_ns.Attribute(attribute.name) == mark->countAttribute) {
                    piece.countName = attribute.name;
                    std::size_t count = 0;
                    for (const char d : attribute.value) {
                        if (d < '0' || d > '9') {
                            break;
                        }
                        count = std::min<std::size_t>(
                            count * 10 + static_cast<std::size_t>(d - '0'), 1u << 30);
                    }
                    piece.markCount = std::max<std::size_t>(count, 1);
                }
            }
        }
        piece.count = std::min(piece.markCount, kMostMarkChars);
        const std::size_t index = p->pieces.size();
        for (std::size_t i = 0; i < piece.count; ++i) {
            p->chars.push_back({mark->character, tag.begin, tag.end});
            p->pieceOf.push_back(index);
        }
        p->pieces.push_back(piece);
        frame.mark = static_cast<int>(index);
        frame.skipped = true;
        ++m_skip;
        m_frames.push_back(frame);
        return;
    }
    const bool isRun = Contains(m_v.runs, name);
    const bool isText = Contains(m_v.texts, name);
    const bool isProps = parentRun != nullptr && Contains(m_v.runProperties, name);
    // A run inside a run (ruby, a span in a span or in a link) keeps the outer ones, wherever in
    // them it is.
    if (isRun) {
        p->KeepOpenRuns(true);
    } else if (parentRun != nullptr && !isText && !isProps) {
        parentRun->other = true;
    }
    if (isProps) {
        frame.propsOf = parent->run;
        parentRun->propsBegin = tag.begin;
    }
    if (isRun) {
        Run run;
        run.begin = tag.begin;
        run.startTagEnd = tag.end;
        run.qname = tag.name;
        p->runs.push_back(run);
        frame.run = static_cast<int>(p->runs.size() - 1);
        p->runStack.push_back(frame.run);
    }
    if (isText) {
        frame.text = AddText(*p, tag);
        p->texts[static_cast<std::size_t>(frame.text)].runChild = parentRun != nullptr;
    }
    m_frames.push_back(frame);
}

void Splicer::Close(std::size_t end) {
    const Frame frame = m_frames.back();
    m_frames.pop_back();
    m_ns.Close();
    Paragraph* p = Current();
    if (p == nullptr) {
        return;
    }
    if (frame.skipped) {
        --m_skip;
    }
    if (frame.dropped >= 0) {
        p->dropped[static_cast<std::size_t>(frame.dropped)].second = end;
    }
    if (frame.mark >= 0) {
        p->pieces[static_cast<std::size_t>(frame.mark)].end = end;
    }
    if (frame.propsOf >= 0) {
        p->runs[static_cast<std::size_t>(frame.propsOf)].propsEnd = end;
    }
    if (frame.run >= 0) {
        p->runs[static_cast<std::size_t>(frame.run)].end = end;
        p->runStack.pop_back();
    }
    if (frame.paragraph) {
        Finish(*p);
        --m_open;
    }
}

Result<void> Splicer::CharacterData(const XmlToken& token) {
    Paragraph* p = Current();
    if (p == nullptr || m_skip > 0 || m_frames.empty()) {
        return {};
    }
    const Frame& top = m_frames.back();
    if (top.text < 0) {
        if (top.run >= 0 && !IsAllXmlSpace(token.content)) {
            p->runs[static_cast<std::size_t>(top.run)].other = true;
        }
        return {};
    }
    TextElement& text = p->texts[static_cast<std::size_t>(top.text)];
    Piece piece;
    piece.cdata = token.kind == XmlTokenKind::kCData;
    piece.begin = token.begin;
    piece.end = token.end;
    piece.first = p->chars.size();
    piece.text = top.text;
    piece.run = text.run;
    const XmlTextKind kind = piece.cdata ? XmlTextKind::kCData : XmlTextKind::kCharacterData;
    if (Result<void> decoded = DecodeXmlChars(token.content, token.contentBegin, kind, p->chars);
        !decoded) {
        return decoded;
    }
    piece.count = p->chars.size() - piece.first;
    p->pieceOf.resize(p->chars.size(), p->pieces.size());
    p->pieces.push_back(piece);
    ++text.pieces;
    return {};
}

void Splicer::WriteMark(std::string& out, const TextMark& mark, std::string_view prefix,
                        std::size_t count) const {
    out += '<';
    out += prefix;
    out += mark.element.local;
    if (count > 1) {
        // An attribute without prefix is in no namespace: without one at hand, bind one here.
        std::string attributePrefix(prefix);
        if (attributePrefix.empty()) {
            attributePrefix = "tv:";
            out += " xmlns:tv=\"";
            out += mark.countAttribute.uri;
            out += '"';
        }
        out += ' ';
        out += attributePrefix;
        out += mark.countAttribute.local;
        out += "=\"" + std::to_string(count) + '"';
    }
    out += "/>";
}

// The value's lines appended to out, escaped and with the vocabulary's marks; prefix is that of
// the element the text goes into (the marks share its namespace in every vocabulary).
void Splicer::WriteValue(std::string_view prefix, PieceOut& out, TextState* state) const {
    for (std::size_t li = 0; li < m_valueLines.size(); ++li) {
        if (li > 0) {
            out.lines.emplace_back();
            out.lineText.push_back(false);
            if (state != nullptr) {
                state->hasText = true;  // a break is content too
                state->firstLineOpen = false;
            }
        }
        const std::u32string& line = m_valueLines[li];
        std::string& bytes = out.lines.back();
        if (!line.empty()) {
            out.lineText.back() = true;
        }
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char32_t c = line[i];
            if (state != nullptr) {
                state->Feed(c);
            }
            if (c == U'\n' && m_v.lineBreaks == LineBreakWriting::kMark && m_breakMark != nullptr) {
                WriteMark(bytes, *m_breakMark, prefix, 1);
                continue;
            }
            if (m_v.spaces == SpaceWriting::kSpaceMarks) {
                if (c == U'\t' && m_tabMark != nullptr) {
                    WriteMark(bytes, *m_tabMark, prefix, 1);
                    continue;
                }
                if (c == U' ' && m_spaceMark != nullptr) {
                    std::size_t run = 1;
                    while (i + run < line.size() && line[i + run] == U' ') {
                        ++run;
                    }
                    // Only a space after other text survives as it is; one at the start or
                    // after another space would be collapsed when read.
                    if (i > 0 && !IsXmlSpace(line[i - 1])) {
                        bytes += ' ';
                        if (run > 1) {
                            WriteMark(bytes, *m_spaceMark, prefix, run - 1);
                        }
                    } else {
                        WriteMark(bytes, *m_spaceMark, prefix, run);
                    }
                    if (state != nullptr) {
                        for (std::size_t k = 1; k < run; ++k) {
                            state->Feed(U' ');
                        }
                    }
                    i += run - 1;
                    continue;
                }
            }
            if (c == U'_' && m_v.underscoreCodes && i + 6 < line.size() && line[i + 1] == U'x' &&
                line[i + 6] == U'_' &&
                std::all_of(line.begin() + static_cast<std::ptrdiff_t>(i + 2),
                            line.begin() + static_cast<std::ptrdiff_t>(i + 6), [](char32_t h) {
                                return (h >= U'0' && h <= U'9') || (h >= U'a' && h <= U'f') ||
                                       (h >= U'A' && h <= U'F');
                            })) {
                bytes += "_x005F_";
                continue;
            }
            AppendEscapedText(bytes, c);
        }
    }
}

// A DrawingML break between the two halves of a split run, with the run's properties.
std::string Splicer::BreakBetweenRuns(const Run& run) const {
    const std::string prefix = PrefixPart(run.qname);
    const std::string_view local = m_breakMark != nullptr ? m_breakMark->element.local : "br";
    if (run.propsBegin == kNone || run.propsEnd == kNone) {
        return "<" + prefix + std::string(local) + "/>";
    }
    return "<" + prefix + std::string(local) + ">" +
           std::string(Bytes(run.propsBegin, run.propsEnd)) + "</" + prefix + std::string(local) +
           ">";
}

std::string Splicer::JoinLines(const Paragraph& p, const Piece& piece, const PieceOut& out) const {
    std::string separator;
    const TextElement& text = p.texts[static_cast<std::size_t>(piece.text)];
    if (m_v.lineBreaks == LineBreakWriting::kInTextElement) {
        const std::string_view local = m_breakMark != nullptr ? m_breakMark->element.local : "br";
        separator = "</" + std::string(text.qname) + "><" + PrefixPart(text.qname) +
                    std::string(local) + "/><" + std::string(text.qname) +
                    " xml:space=\"preserve\">";
    } else if (m_v.lineBreaks == LineBreakWriting::kSplitRun && text.runChild) {
        const Run& run = p.runs[static_cast<std::size_t>(text.run)];
        separator = "</" + std::string(text.qname) + "></" + std::string(run.qname) + ">" +
                    BreakBetweenRuns(run) + std::string(Bytes(run.begin, run.startTagEnd));
        if (run.propsBegin != kNone && run.propsEnd != kNone) {
            separator += Bytes(run.propsBegin, run.propsEnd);
        }
        separator += Bytes(text.startTagBegin, text.startTagEnd);
    } else {
        separator = "\n";
    }
    std::string joined = out.lines[0];
    for (std::size_t i = 1; i < out.lines.size(); ++i) {
        joined += separator;
        joined += out.lines[i];
    }
    return joined;
}

void Splicer::Finish(Paragraph& p) {
    if (p.chars.size() < m_placeholder.size()) {
        return;
    }
    std::u32string codes(p.chars.size(), U'\0');
    for (std::size_t i = 0; i < p.chars.size(); ++i) {
        codes[i] = p.chars[i].code;
    }
    const std::vector<std::size_t> matches = FindPlaceholder(codes, m_placeholder);
    if (matches.empty()) {
        return;
    }
    std::vector<char> removed(codes.size(), 0);
    std::vector<char> valueAt(codes.size(), 0);
    int here = 0;
    for (const std::size_t start : matches) {
        const std::size_t end = start + m_placeholder.size();
        std::size_t at = kNone;
        for (std::size_t i = start; i < end && at == kNone; ++i) {
            if (!p.pieces[p.pieceOf[i]].mark) {
                at = i;
            }
        }
        if (at == kNone) {
            // Only marks: where text may stand beside them (OpenDocument) the value goes before
            // them; elsewhere there is no text element to write it into.
            if (m_v.lineBreaks != LineBreakWriting::kMark) {
                continue;
            }
            at = start;
        }
        std::fill(removed.begin() + static_cast<std::ptrdiff_t>(start),
                  removed.begin() + static_cast<std::ptrdiff_t>(end), 1);
        valueAt[at] = 1;
        ++here;
    }
    if (here == 0) {
        return;
    }
    m_count += here;

    std::vector<PieceOut> outs(p.pieces.size());
    std::vector<TextState> states(p.texts.size());
    bool marksLeft = false;
    for (std::size_t pi = 0; pi < p.pieces.size(); ++pi) {
        const Piece& piece = p.pieces[pi];
        PieceOut& out = outs[pi];
        const std::size_t last = piece.first + piece.count;
        if (piece.mark) {
            for (std::size_t i = piece.first; i < last; ++i) {
                out.removedMarks += removed[i] != 0 ? 1 : 0;
                out.valueBefore = out.valueBefore || valueAt[i] != 0;
            }
            if (out.valueBefore) {
                WriteValue(PrefixPart(piece.qname), out, nullptr);
            }
            out.changed = out.removedMarks > 0 || out.valueBefore;
            marksLeft = marksLeft || out.removedMarks < piece.markCount;
            continue;
        }
        TextState& state = states[static_cast<std::size_t>(piece.text)];
        for (std::size_t i = piece.first; i < last; ++i) {
            out.changed = out.changed || removed[i] != 0 || valueAt[i] != 0;
        }
        state.changed = state.changed || out.changed;
        const std::string prefix = PrefixPart(p.texts[static_cast<std::size_t>(piece.text)].qname);
        for (std::size_t i = piece.first; i < last; ++i) {
            if (valueAt[i] != 0) {
                WriteValue(prefix, out, &state);
            }
            if (removed[i] != 0) {
                continue;
            }
            const XmlChar& c = p.chars[i];
            state.Feed(c.code);
            if (out.changed) {
                if (piece.cdata) {
                    AppendEscapedText(out.lines.back(), c.code);  // the section becomes text
                } else {
                    out.lines.back() += Bytes(c.begin, c.end);
                }
                out.lineText.back() = true;
            }
        }
    }

    // Runs emptied by the replacement go, but for one when no run at all would be left: an empty
    // paragraph keeps the formatting of its text for its line.
    const std::size_t runCount = p.runs.size();
    std::vector<char> touched(runCount, 0);
    std::vector<char> holds(runCount, 0);
    std::vector<int> textsIn(runCount, 0);
    for (std::size_t pi = 0; pi < p.pieces.size(); ++pi) {
        const Piece& piece = p.pieces[pi];
        if (piece.run < 0) {
            continue;
        }
        const auto r = static_cast<std::size_t>(piece.run);
        touched[r] = touched[r] != 0 || outs[pi].changed;
        if (piece.mark &&
            (outs[pi].removedMarks < piece.markCount || (outs[pi].valueBefore && !m_valueEmpty))) {
            holds[r] = 1;
        }
    }
    bool textLeft = marksLeft;
    for (std::size_t t = 0; t < p.texts.size(); ++t) {
        textLeft = textLeft || states[t].hasText;
        if (p.texts[t].run >= 0) {
            const auto r = static_cast<std::size_t>(p.texts[t].run);
            ++textsIn[r];
            holds[r] = holds[r] != 0 || states[t].hasText;
        }
    }
    std::vector<char> remove(runCount, 0);
    std::vector<std::size_t> regenerate(runCount, kNone);
    for (std::size_t r = 0; r < runCount; ++r) {
        remove[r] = touched[r] != 0 && holds[r] == 0 && !p.runs[r].other ? 1 : 0;
    }
    if (!textLeft && std::find(remove.begin(), remove.end(), 0) == remove.end()) {
        const auto keep = std::find(remove.begin(), remove.end(), 1);
        if (keep != remove.end()) {
            *keep = 0;
        }
    }
    if (m_v.lineBreaks == LineBreakWriting::kSplitRun) {
        for (std::size_t pi = 0; pi < p.pieces.size(); ++pi) {
            const Piece& piece = p.pieces[pi];
            if (piece.mark || piece.run < 0 || outs[pi].lines.size() < 2) {
                continue;
            }
            const auto r = static_cast<std::size_t>(piece.run);
            if (textsIn[r] == 1 && p.texts[static_cast<std::size_t>(piece.text)].pieces == 1 &&
                !p.runs[r].holdsEdited && remove[r] == 0) {
                regenerate[r] = pi;
            }
        }
    }

    auto replacedWhole = [&](int run) {
        return run >= 0 && (remove[static_cast<std::size_t>(run)] != 0 ||
                            regenerate[static_cast<std::size_t>(run)] != kNone);
    };
    for (std::size_t r = 0; r < runCount; ++r) {
        const Run& run = p.runs[r];
        if (remove[r] != 0) {
            m_edits.push_back({run.begin, run.end, {}});
        } else if (regenerate[r] != kNone) {
            // The run once for every line of its text, with the break and the run's properties
            // between them, as PowerPoint writes a line break; a line without text needs no run.
            const Piece& piece = p.pieces[regenerate[r]];
            const PieceOut& out = outs[regenerate[r]];
            const std::string_view head = Bytes(run.begin, piece.begin);
            const std::string_view tail = Bytes(piece.end, run.end);
            std::string bytes;
            for (std::size_t li = 0; li < out.lines.size(); ++li) {
                if (li > 0) {
                    bytes += BreakBetweenRuns(run);
                }
                if (out.lineText[li] || run.other) {
                    bytes += head;
                    bytes += out.lines[li];
                    bytes += tail;
                }
            }
            m_edits.push_back({run.begin, run.end, std::move(bytes)});
        }
    }
    for (std::size_t pi = 0; pi < p.pieces.size(); ++pi) {
        const Piece& piece = p.pieces[pi];
        const PieceOut& out = outs[pi];
        if (!out.changed || replacedWhole(piece.run)) {
            continue;
        }
        if (!piece.mark) {
            m_edits.push_back({piece.begin, piece.end, JoinLines(p, piece, out)});
            continue;
        }
        if (out.valueBefore) {
            m_edits.push_back({piece.begin, piece.begin, out.lines[0]});
        }
        if (out.removedMarks >= piece.markCount) {
            m_edits.push_back({piece.begin, piece.end, {}});
        } else if (out.removedMarks > 0) {
            const std::size_t left = piece.markCount - out.removedMarks;
            std::string bytes;
            if (piece.countName.empty() || left == 1) {
                WriteMark(bytes, *piece.kind, PrefixPart(piece.qname), left);
            } else {
                bytes = "<" + std::string(piece.qname) + " " + std::string(piece.countName) +
                        "=\"" + std::to_string(left) + "\"/>";
            }
            m_edits.push_back({piece.begin, piece.end, std::move(bytes)});
        }
    }
    if (m_v.spaces == SpaceWriting::kPreserveAttribute) {
        for (std::size_t t = 0; t < p.texts.size(); ++t) {
            const TextElement& text = p.texts[t];
            const TextState& state = states[t];
            if (state.changed && !text.spaceAttribute && !replacedWhole(text.run) &&
                (IsXmlSpace(state.first) || IsXmlSpace(state.last))) {
                m_edits.push_back(
                    {text.startTagEnd - 1, text.startTagEnd - 1, " xml:space=\"preserve\""});
            }
        }
    }
    for (const auto& [begin, end] : p.dropped) {
        m_edits.push_back({begin, end, {}});
    }
}

Result<XmlSplice> Splicer::Splice() {
    XmlLexer lexer(m_xml);
    while (true) {
        Result<const XmlToken*> next = lexer.Next();
        if (!next) {
            return next.error();
        }
        const XmlToken* token = next.value();
        if (token == nullptr) {
            break;
        }
        switch (token->kind) {
            case XmlTokenKind::kStartTag:
                Open(*token);
                if (token->selfClosing) {
                    Close(token->end);
                }
                break;
            case XmlTokenKind::kEndTag:
                Close(token->end);
                break;
            case XmlTokenKind::kText:
            case XmlTokenKind::kCData:
                if (Result<void> read = CharacterData(*token); !read) {
                    return read.error();
                }
                break;
            case XmlTokenKind::kComment:
            case XmlTokenKind::kProcessingInstruction:
                break;
        }
    }
    if (m_count == 0) {
        return XmlSplice{std::string(m_xml), 0};
    }
    return XmlSplice{ApplyXmlEdits(m_xml, std::move(m_edits)), m_count};
}

}  // namespace

Result<XmlSplice> ReplaceInParagraphs(std::string_view xml, const TextVocabulary& vocabulary,
                                      std::string_view placeholder, std::string_view value) {
    Result<std::u32string> wanted = XmlCharsOfUtf8(placeholder);
    if (!wanted) {
        // Text in XML holds no such character, so the placeholder is nowhere.
        return XmlSplice{std::string(xml), 0};
    }
    Result<std::u32string> written = XmlCharsOfUtf8(value);
    if (!written) {
        // A value XML cannot carry is an error only where it would be written.
        Result<XmlSplice> probe =
            Splicer(xml, vocabulary, std::move(wanted).value(), std::u32string()).Splice();
        if (probe && probe.value().count == 0) {
            return probe;
        }
        return probe ? written.error() : probe.error();
    }
    return Splicer(xml, vocabulary, std::move(wanted).value(), std::move(written).value()).Splice();
}

}  // namespace trovane
