// The package engine's texts: what it tells the user about a package or text file it cannot
// edit, or a replacement it refused. UTF-8.
#pragma once

namespace trovane::package_texts {

}  // namespace trovane::package_texts
