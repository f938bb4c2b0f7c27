#ifndef TRAKMER_APP_OPTION_TEXTS_H_
#define TRAKMER_APP_OPTION_TEXTS_H_

#include <span>
#include <string>
#include <string_view>

#include "app/options.h"

namespace trakmer {

// A text made from a source and the options table, or why it could not be made.
struct OptionText {
  std::string text;
  std::string error;  // empty when the text was made
};

// The manual page made from `source`, a page in roff in the language of the
// messages: its section ".SH OPTIONS" (the heading in that language) gets an
// item for each of `options`, in their order, under the option's names as
// --help gives them. An item's text is the one that follows the line
// `.\" option --NAME` in that section of the source, else the option's line of
// --help. Lines of the section before the first such line stay at its head.
// An error when the source has no such section, or a text for an option that
// `options` lacks or a second text for one.
OptionText manPage(std::string_view source, std::span<const OptionHelp> options);

// The bash completion made from `source`, a bash script: its line
// "# @OPTIONS@" becomes the array _trakmer_options of every name of `options`
// as a word of its own, followed by the name of its value after one blank
// where it takes one ("--seed N", "-q"), and by the catalogue's facts that the
// completion reads it by: the variables _trakmer_catalogue_name, the
// catalogue's name, _trakmer_list_entries, the most entries of each of its
// eight lists in their order, and _trakmer_name_length, the characters of a
// name that an entry keeps. An error when the line is missing.
OptionText bashCompletion(std::string_view source, std::span<const OptionHelp> options);

}  // namespace trakmer

#endif  // TRAKMER_APP_OPTION_TEXTS_H_
