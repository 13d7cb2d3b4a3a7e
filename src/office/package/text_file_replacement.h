// Placeholders replaced inside a plain text file (.txt .csv .html .xml ...), in the file's own
// encoding and in memory: the engine reads the file, calls TextFileText::Read once, Replace once
// per pair in order, and writes Bytes() when Changed().
//
// The file is never decoded and encoded again as a whole: only the bytes of each occurrence are
// replaced, so the byte-order mark, the line ends and the codes that do not survive a trip through
// Unicode (the CP932 duplicates such as NEC 0x87 0x90 for 0x81 0xE0) stay as they were.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/error/error.h"

namespace trovane {

enum class TextEncoding {
    kUtf8,     // no byte-order mark; pure ASCII is taken as UTF-8
    kUtf8Bom,  // EF BB BF
    kUtf16Le,  // FF FE
    kUtf16Be,  // FE FF
    kCp932,    // no byte-order mark, not UTF-8, but valid Shift-JIS (CP932)
};

// A byte-order mark decides the encoding, and the rest must be valid in it; without one, valid
// UTF-8 comes before valid CP932. Bytes valid in none of them are an Error saying so (UTF-16
// without a mark is not recognised: it cannot be told from other bytes for certain).
Result<TextEncoding> DetectTextEncoding(std::string_view bytes);

// A text file's bytes, and the replacements made in them.
class TextFileText {
  public:
    // The Error of DetectTextEncoding when the bytes are in none of the encodings: such a file is
    // to be copied as it is.
    static Result<TextFileText> Read(std::string bytes);

    TextEncoding Encoding() const { return m_encoding; }

    // Replaces every occurrence of placeholder by value, left to right, and gives how many there
    // were. Matches are on whole characters of the text (in CP932, an occurrence never starts on
    // the second byte of a double-byte character; in UTF-16, never inside a surrogate pair), and
    // the text is compared literally, without folding look-alikes. In CP932 the comparison is on
    // the characters, so that a placeholder matches whichever of two duplicate codes the file
    // holds. The value is written literally and is not searched again. An empty placeholder
    // replaces nothing. A value with a character the file's encoding cannot hold is an Error
    // naming it, and then nothing changes; when the placeholder does not occur, the value is
    // never written and that is no error.
    Result<int> Replace(std::u16string_view placeholder, std::u16string_view value);

    // The text as the file's encoding reads it, byte-order mark left out.
    Result<std::u16string> Decoded() const;

    // The bytes as read, with the replacements made so far.
    const std::string& Bytes() const { return m_bytes; }
    // True once a replacement has changed a byte: a value equal to what it replaced is no change.
    bool Changed() const { return m_changed; }

  private:
    TextFileText(std::string bytes, TextEncoding encoding)
        : m_bytes(std::move(bytes)), m_encoding(encoding) {}

    std::string m_bytes;
    TextEncoding m_encoding;
    bool m_changed = false;
};

}  // namespace trovane
