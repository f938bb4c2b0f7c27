#ifndef TRAKMER_MESSAGES_MESSAGE_CATALOGUE_H_
#define TRAKMER_MESSAGES_MESSAGE_CATALOGUE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trakmer {

// The translations of one language as msgfmt compiles a PO file (the .mo
// form), read where its bytes lie: a table of message ids sorted by their
// bytes, a table of translations beside it, and the header with the rule of
// the language's plural forms.
class MessageCatalogue {
 public:
  // Reads the catalogue in `bytes`, which must outlive it. Bytes that are no
  // such catalogue give one without translations.
  explicit MessageCatalogue(std::string_view bytes);

  // The translation of `id`, or none when the catalogue has no translation.
  std::optional<std::string_view> find(std::string_view id) const;

  // The translation of the message `one` (with its plural id) for the number
  // `n`: the form that the catalogue's Plural-Forms gives for `n`.
  std::optional<std::string_view> findPlural(std::string_view one, std::uint64_t n) const;

  // How many messages it holds, the header among them.
  std::size_t size() const { return count_; }

 private:
  // The message id at `index` (0 to size() - 1), as msgfmt sorted them; for a
  // message with plural forms, the singular and plural ids joined by a NUL.
  std::string_view idAt(std::size_t index) const;
  // The translation at `index`; plural forms joined by NULs.
  std::string_view translationAt(std::size_t index) const;
  std::uint32_t word(std::size_t offset) const;
  std::string_view stringAt(std::size_t table, std::size_t index) const;
  std::optional<std::size_t> indexOf(std::string_view id) const;

  std::string_view bytes_;
  bool swapped_ = false;  // made on a machine of the other byte order
  std::size_t count_ = 0;
  std::size_t ids_ = 0;           // where the table of ids begins
  std::size_t translations_ = 0;  // where the table of translations begins
  std::string pluralRule_;        // the C expression of "plural=" in the header
};

// The plural form for `n` that `rule` gives, the C expression of a PO
// header's "plural=" ("n != 1", "n==1 ? 0 : n%10>=2 && ... ? 1 : 2"): its
// operators ?: || && == != < > <= >= + - * / % ! and parentheses, over n and
// whole numbers. 0 for a rule that cannot be read.
std::uint64_t pluralForm(std::string_view rule, std::uint64_t n);

}  // namespace trakmer

#endif  // TRAKMER_MESSAGES_MESSAGE_CATALOGUE_H_
