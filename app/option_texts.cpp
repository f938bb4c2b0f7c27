#include "app/option_texts.h"

#include <algorithm>
#include <vector>

#include "messages/translation.h"
#include "pack/catalogue.h"
#include "pack/catalogue_lists.h"
#include "routeline/route_units.h"

namespace trakmer {

namespace {

constexpr std::string_view kTextMark = ".\\\" option --";
constexpr std::string_view kOptionsMark = "# @OPTIONS@";

// The lines of `text`, without their "\n".
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

// `text` as roff prints it in running text: a backslash as itself, "-" as the
// minus that option names are written with, and never read as a request.
std::string roffText(std::string_view text) {
  std::string roff = text.starts_with('.') || text.starts_with('\'') ? "\\&" : "";
  for (const char c : text) {
    if (c == '\\') {
      roff += "\\e";
    } else if (c == '-') {
      roff += "\\-";
    } else {
      roff += c;
    }
  }
  return roff;
}

std::string bold(std::string_view text) { return "\\fB" + roffText(text) + "\\fR"; }

// An item's names as --help gives them, "-s, --seed N", in the manual's type:
// names and the words of a choice ("o|p") in bold, any other value's name in
// italics.
std::string roffNames(const OptionHelp& option) {
  std::string names;
  if (option.shortName != '\0') names += bold(std::string{'-', option.shortName}) + ", ";
  names += bold("--" + std::string(option.longName));
  if (option.argument.empty()) return names;
  if (option.argument.find('|') == std::string_view::npos)
    return names + " \\fI" + roffText(tr(option.argument)) + "\\fR";
  std::string_view words = option.argument;
  for (char separator = ' '; !words.empty(); separator = '|') {
    const std::size_t end = std::min(words.find('|'), words.size());
    names += separator + bold(words.substr(0, end));
    words.remove_prefix(std::min(end + 1, words.size()));
  }
  return names;
}

// The index of the option called `longName` in `options`; options.size() for none.
std::size_t indexOf(std::span<const OptionHelp> options, std::string_view longName) {
  const auto found = std::find_if(options.begin(), options.end(), [&](const OptionHelp& option) {
    return option.longName == longName;
  });
  return static_cast<std::size_t>(found - options.begin());
}

std::string joined(std::span<const std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) text.append(line).append("\n");
  return text;
}

}  // namespace

OptionText manPage(std::string_view source, std::span<const OptionHelp> options) {
  const std::vector<std::string_view> lines = linesOf(source);
  // The page's own name of the section, in the language of its source.
  const std::string optionsHeading = ".SH " + tr("OPTIONS");
  const auto heading = std::find(lines.begin(), lines.end(), optionsHeading);
  if (heading == lines.end()) return {"", "no section \"" + optionsHeading + "\""};
  const auto sectionEnd = std::find_if(
      heading + 1, lines.end(), [](std::string_view line) { return line.starts_with(".SH "); });
  const auto isMark = [](std::string_view line) { return line.starts_with(kTextMark); };
  auto line = std::find_if(heading + 1, sectionEnd, isMark);
  std::string page = joined({lines.begin(), line});
  std::vector<std::string> texts(options.size());
  std::vector<bool> given(options.size());
  while (line != sectionEnd) {
    const std::string_view name = line->substr(kTextMark.size());
    const std::size_t index = indexOf(options, name);
    if (index == options.size())
      return {"", "a text for --" + std::string(name) + ", which the program has no option for"};
    if (given[index]) return {"", "a second text for --" + std::string(name)};
    given[index] = true;
    const auto next = std::find_if(line + 1, sectionEnd, isMark);
    texts[index] = joined({line + 1, next});
    line = next;
  }
  for (std::size_t i = 0; i < options.size(); ++i) {
    page += ".TP\n" + roffNames(options[i]) + "\n";
    page += !texts[i].empty() ? texts[i] : roffText(tr(options[i].help)) + "\n";
  }
  return {page + joined({sectionEnd, lines.end()}), ""};
}

namespace {

// The facts of the catalogue as bash variables, for the completion's reading
// of it to follow the program's own.
std::string catalogueVariables() {
  std::string entries;
  for (int listNumber = 1; listNumber <= kCatalogueLists; ++listNumber) {
    entries += (listNumber == 1 ? "" : " ") + std::to_string(mostEntries(listNumber));
  }
  return "_trakmer_catalogue_name='" + std::string(kCatalogueName) + "'\n" +
         "_trakmer_list_entries=(" + entries + ")\n" +
         "_trakmer_name_length=" + std::to_string(kModuleNameLength) + "\n";
}

}  // namespace

OptionText bashCompletion(std::string_view source, std::span<const OptionHelp> options) {
  const std::vector<std::string_view> lines = linesOf(source);
  const auto mark = std::find(lines.begin(), lines.end(), kOptionsMark);
  if (mark == lines.end()) return {"", "no line \"" + std::string(kOptionsMark) + "\""};
  std::string words;
  for (const OptionHelp& option : options) {
    const std::string value = option.argument.empty() ? "" : " " + std::string(option.argument);
    if (option.shortName != '\0') words += "  '-" + std::string{option.shortName} + value + "'\n";
    words += "  '--" + std::string(option.longName) + value + "'\n";
  }
  return {joined({lines.begin(), mark}) + "_trakmer_options=(\n" + words + ")\n" +
              catalogueVariables() + joined({mark + 1, lines.end()}),
          ""};
}

}  // namespace trakmer
