/*
 * Turns raw input into lines: get() folds CR, LF and CR LF into '\n', and the other two methods
 * read only through it.
 */
#include "driver/console_input.h"

#include "console/run_time_stop.h"
#include "messages/translation.h"

namespace trakmer {

int ConsoleInput::get() {
  int c = in_.get();
  if (afterCR_ && c == '\n') c = in_.get();
  afterCR_ = c == '\r';
  if (in_.bad())
    throw RunTimeStop{kDiskReadError, {kDriverUnit, 0x0302}, tr("standard input: read failed")};
  return afterCR_ ? '\n' : c;
}

void ConsoleInput::skipLine() {
  int c;
  do c = get();
  while (c != '\n' && c != kEnd);
}

std::string ConsoleInput::readLine(std::size_t max) {
  std::string text;
  for (int c = get(); c != '\n' && c != kEnd; c = get()) {
    // Characters past max are still read, so the next read starts on a new line.
    if (text.size() < max) text.push_back(static_cast<char>(c));
  }
  return text;
}

}  // namespace trakmer
