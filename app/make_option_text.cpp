// Makes a text that lists the program's options from its source and the
// options table, at build time, in English or in the language given:
//   make_option_text man|bash [pl] SOURCE OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/option_texts.h"
#include "messages/translation.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // A language after the kind of text: its names of values and lines of
  // --help, in UTF-8 as manual pages are.
  if (arguments.size() == 4 && arguments[1] == "pl") {
    trakmer::useLanguage(trakmer::Language::polish, nullptr);
    arguments.erase(arguments.begin() + 1);
  }
  const std::string kind = arguments.size() == 3 ? arguments[0] : "";
  if (kind != "man" && kind != "bash") {
    std::cerr << "usage: make_option_text man|bash [pl] SOURCE OUTPUT\n";
    return 64;
  }
  const std::string& sourceName = arguments[1];
  const std::string& outputName = arguments[2];
  std::ifstream in(sourceName, std::ios::binary);
  if (!in) {
    std::cerr << "make_option_text: " << sourceName << ": cannot be read\n";
    return 1;
  }
  std::ostringstream source;
  source << in.rdbuf();
  const std::vector<trakmer::OptionHelp> options = trakmer::optionsHelp();
  const trakmer::OptionText made = kind == "man" ? trakmer::manPage(source.str(), options)
                                                 : trakmer::bashCompletion(source.str(), options);
  if (!made.error.empty()) {
    std::cerr << "make_option_text: " << sourceName << ": " << made.error << "\n";
    return 1;
  }
  std::ofstream out(outputName, std::ios::binary);
  out << made.text;
  out.close();
  if (!out) {
    std::cerr << "make_option_text: " << outputName << ": cannot be written\n";
    return 1;
  }
  return 0;
}
