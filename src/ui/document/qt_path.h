// Paths between Qt and the standard library: both sides hold the platform's own encoding.
#pragma once

#include <QFile>
#include <QString>
#include <filesystem>

namespace trovane {

inline std::filesystem::path ToPath(const QString& text) {
    const QByteArray bytes = QFile::encodeName(text);
    return std::filesystem::path(std::string(bytes.constData(), bytes.size()));
}

inline QString ToQString(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

}  // namespace trovane
