// Tells what Windows reads of an exe, one fact a line, for the release
// archive's test:
//   exe_facts PROGRAM.exe
// prints "ProductName: ...", "ProductVersion: ...", "FileDescription: ..."
// (the file's Properties), "icons: N", "icon sizes: 16 32 ..." (the images
// of the first icon), "languages: 0415 ..." (those that its resources are
// tagged with), "manifest: TEXT" (on one line) and "sections: NAME ..." (the
// debug sections of an unstripped exe show there).
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Asks for the size first, then reads the block into a buffer of that size. A file without version
// information gives size 0 and prints no line.
void printVersionInfo(const char* path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  std::vector<char> info(size);
  if (size == 0 || !GetFileVersionInfoA(path, 0, size, info.data())) return;
  struct Translation {
    WORD language;
    WORD codePage;
  }* translation = nullptr;
  UINT length = 0;
  // The pointer that comes back leads into info, so info must outlive it. Only the first language
  // and code page pair is used, and a shorter value ends the function.
  if (!VerQueryValueA(info.data(), "\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translation), &length) ||
      length < sizeof *translation)
    return;
  for (const char* name : {"ProductName", "ProductVersion", "FileDescription"}) {
    char query[128];
    // The strings are filed under the pair in hex: language 0x0415 with code page 0x04b0 gives
    // \StringFileInfo\041504b0\ProductName.
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s", translation->language,
                  translation->codePage, name);
    char* value = nullptr;
    if (VerQueryValueA(info.data(), query, reinterpret_cast<void**>(&value), &length))
      std::printf("%s: %s\n", name, value);
  }
}

// The last parameter carries the address of the caller's int. Returning TRUE keeps the enumeration
// going.
BOOL CALLBACK countName(HMODULE, LPCSTR, LPSTR, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// The set drops repeats and keeps the languages in ascending order for printing.
BOOL CALLBACK noteLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR languages) {
  reinterpret_cast<std::set<WORD>*>(languages)->insert(language);
  return TRUE;
}

// Middle step of the walk from types to names to languages; it passes on the same set address
// untouched.
BOOL CALLBACK languagesOfName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR languages) {
  EnumResourceLanguagesA(module, type, name, noteLanguage, languages);
  return TRUE;
}

BOOL CALLBACK languagesOfType(HMODULE module, LPSTR type, LONG_PTR languages) {
  EnumResourceNamesA(module, type, languagesOfName, languages);
  return TRUE;
}

// The icon group's directory as the resource holds it.
#pragma pack(push, 2)
struct IconGroupHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
// Packing to 2 bytes keeps an entry at 14 bytes. Default alignment would pad it to 16, and every
// entry after the first would be read from the wrong place.
struct IconGroupEntry {
  BYTE width;  // 0 for 256
  BYTE height;
  BYTE colours;
  BYTE reserved;
  WORD planes;
  WORD bits;
  DWORD size;
  WORD id;
};
#pragma pack(pop)

void printIconSizes(HMODULE module) {
  const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), RT_GROUP_ICON);
  if (found == nullptr) return;
  const auto* group =
      static_cast<const IconGroupHeader*>(LockResource(LoadResource(module, found)));
  // The entries follow the 6-byte header directly, so the third begins at byte 6 + 2 * 14 = 34.
  const auto* entries = reinterpret_cast<const IconGroupEntry*>(group + 1);
  std::printf("icon sizes:");
  for (WORD i = 0; i < group->count; ++i)
    std::printf(" %d", entries[i].width == 0 ? 256 : entries[i].width);
  std::printf("\n");
}

void printResources(const char* path) {
  // Maps the exe for its resources only, so none of its code runs.
  const HMODULE module =
      LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return;
  int icons = 0;
  EnumResourceNamesA(module, RT_GROUP_ICON, countName, reinterpret_cast<LONG_PTR>(&icons));
  std::printf("icons: %d\n", icons);
  printIconSizes(module);
  std::set<WORD> languages;
  EnumResourceTypesA(module, languagesOfType, reinterpret_cast<LONG_PTR>(&languages));
  std::printf("languages:");
  for (const WORD language : languages) std::printf(" %04x", language);
  std::printf("\n");
  const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), RT_MANIFEST);
  if (found != nullptr) {
    const char* text = static_cast<const char*>(LockResource(LoadResource(module, found)));
    // The resource has no terminating zero to rely on, so its length comes from SizeofResource.
    std::string manifest(text, SizeofResource(module, found));
    for (char& c : manifest) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    std::printf("manifest: %s\n", manifest.c_str());
  }
  // Comes last because the resource pointers used above lead into the mapped module.
  FreeLibrary(module);
}

// The names in the section table, as the file holds them.
void printSections(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  if (bytes.size() < sizeof(IMAGE_DOS_HEADER)) return;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
  const std::size_t headerAt = static_cast<std::size_t>(dos->e_lfanew);
  if (headerAt + sizeof(IMAGE_NT_HEADERS) > bytes.size()) return;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(bytes.data() + headerAt);
  // The section table follows the optional header, whose size the file states. With the headers at
  // 128 and an optional header of 240 bytes, it starts at 128 + 24 + 240 = 392.
  const std::size_t tableAt =
      headerAt + offsetof(IMAGE_NT_HEADERS, OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader;
  std::printf("sections:");
  for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
    const std::size_t at = tableAt + i * sizeof(IMAGE_SECTION_HEADER);
    // A table cut off by the end of the file stops the loop; the names before it stay printed.
    if (at + sizeof(IMAGE_SECTION_HEADER) > bytes.size()) break;
    const auto* section = reinterpret_cast<const IMAGE_SECTION_HEADER*>(bytes.data() + at);
    const char* name = reinterpret_cast<const char*>(section->Name);
    // A name that fills all 8 bytes has no terminating zero, hence the bounded length.
    std::printf(" %.*s", static_cast<int>(strnlen(name, IMAGE_SIZEOF_SHORT_NAME)), name);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: exe_facts PROGRAM.exe\n", stderr);
    return 2;
  }
  // Facts that cannot be read leave their lines out and the exit code stays 0, so a caller has to
  // check the lines themselves.
  printVersionInfo(argv[1]);
  printResources(argv[1]);
  printSections(argv[1]);
  return 0;
}
