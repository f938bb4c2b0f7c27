#ifndef TRAKMER_MESSAGES_POLISH_CATALOGUE_H_
#define TRAKMER_MESSAGES_POLISH_CATALOGUE_H_

#include <string_view>

namespace trakmer {

// The bytes of po/pl.po as msgfmt compiles it, built into the program
// (polish_catalogue.cpp is made from them at build time).
std::string_view polishCatalogueBytes();

}  // namespace trakmer

#endif  // TRAKMER_MESSAGES_POLISH_CATALOGUE_H_
