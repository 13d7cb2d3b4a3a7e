// CsvPathRecord: the document's one parameter text, the path of the last CSV file chosen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trovane {

class ArchiveReader;
class ArchiveWriter;

class CsvPathRecord {
  public:
    static constexpr std::size_t kMaxTextBytes = 260;

    const std::string& Text() const { return m_text; }
    // Takes at most 260 bytes, cut at a character boundary.
    void SetText(std::string_view cp932);

    void Serialize(ArchiveWriter& archive) const;
    void Serialize(ArchiveReader& archive);

    friend bool operator==(const CsvPathRecord&, const CsvPathRecord&) = default;

  private:
    std::string m_text;
};

}  // namespace trovane
