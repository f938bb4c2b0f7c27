// Makes a text that lists the program's options from its source and the
// options table, at build time:
//   make_option_text man|bash SOURCE OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "app/option_texts.h"

int main(int argc, char** argv) {
  const std::string_view kind = argc == 4 ? argv[1] : "";
  if (kind != "man" && kind != "bash") {
    std::cerr << "usage: make_option_text man|bash SOURCE OUTPUT\n";
    return 64;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << "make_option_text: " << argv[2] << ": cannot be read\n";
    return 1;
  }
  std::ostringstream source;
  source << in.rdbuf();
  const std::vector<trakmer::OptionHelp> options = trakmer::optionsHelp();
  const trakmer::OptionText made = kind == "man" ? trakmer::manPage(source.str(), options)
                                                 : trakmer::bashCompletion(source.str(), options);
  if (!made.error.empty()) {
    std::cerr << "make_option_text: " << argv[2] << ": " << made.error << "\n";
    return 1;
  }
  std::ofstream out(argv[3], std::ios::binary);
  out << made.text;
  out.close();
  if (!out) {
    std::cerr << "make_option_text: " << argv[3] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
