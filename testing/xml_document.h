#ifndef TRAKMER_TESTING_XML_DOCUMENT_H_
#define TRAKMER_TESTING_XML_DOCUMENT_H_

// The pictures and the gallery's page read back by an XML parser, for the
// tests: libxml2 where the build found it (TRAKMER_HAVE_LIBXML2), else
// nothing parses and the tests that need it skip.

#include <string>
#include <vector>

#ifdef TRAKMER_HAVE_LIBXML2
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#endif

namespace trakmer {

// An XML text parsed by libxml2, asked with XPath: prefix "s" for the SVG
// namespace, "h" for XHTML's.
class XmlDocument {
 public:
  static constexpr bool kAvailable =
#ifdef TRAKMER_HAVE_LIBXML2
      true;
#else
      false;
#endif

  explicit XmlDocument(const std::string& text) {
#ifdef TRAKMER_HAVE_LIBXML2
    doc_ = xmlReadMemory(text.data(), static_cast<int>(text.size()), "document.xml", nullptr,
                         XML_PARSE_NONET);
    if (doc_ == nullptr) return;
    context_ = xmlXPathNewContext(doc_);
    xmlXPathRegisterNs(context_, BAD_CAST "s", BAD_CAST "http://www.w3.org/2000/svg");
    xmlXPathRegisterNs(context_, BAD_CAST "h", BAD_CAST "http://www.w3.org/1999/xhtml");
#else
    (void)text;
#endif
  }
  ~XmlDocument() {
#ifdef TRAKMER_HAVE_LIBXML2
    if (context_ != nullptr) xmlXPathFreeContext(context_);
    if (doc_ != nullptr) xmlFreeDoc(doc_);
#endif
  }
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // True when the text is well-formed XML.
  bool parsed() const { return doc_ != nullptr; }

  // The text content, or with `attribute` that attribute, of each node that
  // `xpath` finds, in document order.
  std::vector<std::string> values(const char* xpath, const char* attribute = nullptr) const {
    std::vector<std::string> found;
#ifdef TRAKMER_HAVE_LIBXML2
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST xpath, context_);
    if (result == nullptr) return found;
    const xmlNodeSetPtr nodes = result->nodesetval;
    for (int i = 0; nodes != nullptr && i < nodes->nodeNr; ++i) {
      xmlChar* value = attribute != nullptr ? xmlGetProp(nodes->nodeTab[i], BAD_CAST attribute)
                                            : xmlNodeGetContent(nodes->nodeTab[i]);
      found.push_back(value != nullptr ? reinterpret_cast<const char*>(value) : "");
      xmlFree(value);
    }
    xmlXPathFreeObject(result);
#else
    (void)xpath;
    (void)attribute;
#endif
    return found;
  }

 private:
#ifdef TRAKMER_HAVE_LIBXML2
  xmlDocPtr doc_ = nullptr;
  xmlXPathContextPtr context_ = nullptr;
#else
  void* doc_ = nullptr;
#endif
};

}  // namespace trakmer

#define REQUIRE_XML_PARSER()    \
  if (!XmlDocument::kAvailable) \
  GTEST_SKIP() << "libxml2 is missing (Debian: apt-get install libxml2-dev)"

#endif  // TRAKMER_TESTING_XML_DOCUMENT_H_
