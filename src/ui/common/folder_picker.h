// Choosing a folder for one of the main form's folder fields.
#pragma once

#include <string>

class QLineEdit;

namespace trovane {

// Opens the folder dialog at the field's folder (where it names none, wherever the dialog starts).
// When the user confirms a folder whose full path fits into the field, writes the path into the
// field and into *folder (UTF-8) and returns true. Cancel changes nothing and returns false; so
// does a path too long for the field, after a message saying so.
bool BrowseForFolder(QLineEdit* field, std::string* folder);

}  // namespace trovane
