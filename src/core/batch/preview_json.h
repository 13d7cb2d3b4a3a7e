// The preview as JSON, for scripts: the same as the text, field by field.
//
//   {"rows": 3, "entriesPerRow": 7, "outputExists": true, "cancelled": false,
//    "failure": null or {"message": ..., "detail": ...},
//    "warnings": [{"kind": "overwrites", "rows": [1], "subject": "a.txt", "detail": "",
//                  "reason": "tooLong", "cell": "value", "column": 3, "message": ...}],
//    "targets": [{"row": 1, "source": "$#$#工程$#$#.txt", "target": "組立.txt", "kind": "text",
//                 "exists": false, "inFile": [{"placeholder": ..., "count": 2}]}],
//    "problems": [{"path": ..., "cause": ...}]}
//
// kind: overwrites, rowsCollide, neverFound, unknownPlaceholder, nameRefused, emptyCell,
// placeholderVaries, notSearched; reason (nameRefused only): outsideOutput, tooLong, empty,
// separatorInValue; cell (emptyCell only): value, placeholder, row; column (emptyCell and
// placeholderVaries): the table column from 0. message is PreviewWarningText.
#pragma once

#include <string>

#include "core/batch/batch_preview.h"

namespace trovane {

std::string FormatPreviewJson(const BatchPreview& preview);

}  // namespace trovane
