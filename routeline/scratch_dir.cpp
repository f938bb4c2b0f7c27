/*
 * Keeps a temporary directory for as long as the object lives, with files written, read and listed
 * by name inside it. The constructor makes the directory under a random name and the destructor
 * removes it with everything in it.
 */
#include "routeline/scratch_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

namespace trakmer {

ScratchDir::ScratchDir() {
  // Made under a fresh random name, as mkdtemp would, but on every system.
  std::random_device seed;
  std::mt19937_64 draw(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path dir = base / ("trakmer-" + std::to_string(draw() % 1000000000));
    // Gives false when the directory exists already, and then another name is drawn; other
    // failures throw.
    if (std::filesystem::create_directory(dir)) {
      // Private, as mkdtemp makes it.
      std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
      path_ = dir.string();
      return;
    }
  }
  throw std::runtime_error("no temporary directory");
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The form with an error code is used because a destructor must not throw.
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::put(const std::string& name, const std::string& bytes) const {
  std::ofstream(file(name), std::ios::binary) << bytes;
}

std::string ScratchDir::get(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool ScratchDir::has(const std::string& name) const {
  // The link itself is looked at, so a symbolic link to nothing still counts as present.
  return std::filesystem::exists(std::filesystem::symlink_status(file(name)));
}

bool ScratchDir::ignoresLetterCase() const {
  const std::filesystem::path probe = std::filesystem::path(path_) / "Letter.Case";
  std::ofstream(probe, std::ios::binary).close();
  // The probe was made as "Letter.Case", so finding this spelling means the file system ignores
  // case.
  const bool ignores = std::filesystem::exists(std::filesystem::path(path_) / "LETTER.CASE");
  std::filesystem::remove(probe);
  return ignores;
}

std::string ScratchDir::listing() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  // Sorted because the directory is walked in no particular order.
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

}  // namespace trakmer
