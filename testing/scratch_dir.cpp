/*
 * Gives a test its own directory, made in the constructor and removed with its contents in the
 * destructor. File access is binary, so CR LF pairs come back exactly as they were put.
 */
#include "testing/scratch_dir.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "testing/system_files.h"

namespace trakmer {

ScratchDir::ScratchDir() : path_(platform::makePrivateTemporaryFolder("trakmer-")) {
  // A throw here skips the destructor, so removeTree is never called with an empty path.
  if (path_.empty()) throw std::runtime_error("no temporary directory");
}

ScratchDir::~ScratchDir() { platform::removeTree(path_); }

void ScratchDir::put(const std::string& name, const std::string& bytes) const {
  std::ofstream(file(name), std::ios::binary) << bytes;
}

std::string ScratchDir::get(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  // A missing file also reads as empty text; has() tells the two apart.
  return {std::istreambuf_iterator<char>(in), {}};
}

bool ScratchDir::has(const std::string& name) const { return platform::entryExists(file(name)); }

bool ScratchDir::ignoresLetterCase() const {
  const std::string probe = file("Letter.Case");
  std::ofstream(probe, std::ios::binary).close();
  // Only the mixed-case name was created, so finding this one means case is ignored.
  const bool ignores = platform::entryExists(file("LETTER.CASE"));
  std::remove(probe.c_str());
  return ignores;
}

std::string ScratchDir::listing() const {
  std::vector<std::string> names = platform::entriesOf(path_);
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

}  // namespace trakmer
