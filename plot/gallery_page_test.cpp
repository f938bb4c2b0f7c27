/*
 * Checks the gallery's page as a whole: twoRoutePage joins the start, a route with a picture, a
 * failed route and the end, and the tests parse the result as XML and query it by XPath. In the
 * queries h: stands for the page's XHTML elements and s: for those of the SVG picture. Each query
 * relies on the page having parsed, which is asserted first. The extension check of isPageName is
 * tested apart, without a page.
 */
#include "plot/gallery_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/profile_svg.h"
#include "testing/fixture_route.h"
#include "testing/xml_document.h"

namespace trakmer {
namespace {

// A page of the fixture route's picture and of a route that could not be made.
std::string twoRoutePage(const std::string& module) {
  // The module's name goes into the command, the module list, the failure and the common facts, so
  // one odd name tries all these places at once.
  GalleryRoute made;
  made.seed = 5;
  made.command = "trakmer -s 5 -l 2 -t o --without " + module;
  // Free text, independent of the picture: the picture's own title says 2.8 km, worked out from
  // the fixture route.
  made.facts = {{"route length", "2.5 km"}, {"limit zones", "1"}};
  made.modules = {"pocz0a.dat", module, "konc0a.dat"};
  made.picture = profileSvg(profileOf(kFixtureRoute), {"trasa.dat", "5", PlotTrain::stopping});
  GalleryRoute failed;
  // The picture stays empty, which is what makes galleryRouteSection write the failure.
  failed.seed = 6;
  failed.command = "trakmer -s 6 -l 2 -t o";
  failed.failure = "Runtime error 002 at 0003:0101. " + module + ": brak pliku";
  return galleryPageStart({{"seeds", "from 5 to 6"}, {"modules left out", module}}) +
         galleryRouteSection(made) + galleryRouteSection(failed) + galleryPageEnd();
}

TEST(GalleryPage, IsOnePageOfASectionForEachRouteThatAnXmlParserTakes) {
  REQUIRE_XML_PARSER();
  const XmlDocument page(twoRoutePage("szlak0a.dat"));
  ASSERT_TRUE(page.parsed());
  EXPECT_EQ(page.values("//h:section", "id"), (std::vector<std::string>{"ziarno-5", "ziarno-6"}));
  EXPECT_EQ(page.values("//h:section/h:h2"), (std::vector<std::string>{"seed 5", "seed 6"}));
  EXPECT_EQ(page.values("//h:section/h:code"),
            (std::vector<std::string>{"trakmer -s 5 -l 2 -t o --without szlak0a.dat",
                                      "trakmer -s 6 -l 2 -t o"}));
  // The picture of the route made, the reason of the other.
  EXPECT_EQ(page.values("//h:section[@id='ziarno-5']/s:svg/s:title"),
            (std::vector<std::string>{"trasa.dat: 2.8 km, modules: 3, seed: 5, stopping train"}));
  EXPECT_EQ(page.values("//h:section[@id='ziarno-6']/s:svg").size(), 0u);
  EXPECT_EQ(page.values("//h:section[@id='ziarno-6']/h:p"),
            (std::vector<std::string>{
                "This route cannot be made: Runtime error 002 at 0003:0101. szlak0a.dat: brak "
                "pliku"}));
  // A row's value is the text of its cells run together, hence no gap between "route length" and
  // "2.5 km".
  EXPECT_EQ(page.values("//h:section[@id='ziarno-5']//h:tr"),
            (std::vector<std::string>{"route length2.5 km", "limit zones1"}));
  EXPECT_EQ(page.values("//h:section[@id='ziarno-5']//h:p[@class='modules']"),
            (std::vector<std::string>{"pocz0a.dat, szlak0a.dat, konc0a.dat"}));
  // The path takes only a table directly under the body, so the facts inside the sections are not
  // counted.
  EXPECT_EQ(page.values("/h:html/h:body/h:table//h:td"),
            (std::vector<std::string>{"from 5 to 6", "szlak0a.dat"}));
}

TEST(GalleryPage, FetchesNothingAndFitsThePhonesWidth) {
  REQUIRE_XML_PARSER();
  const std::string text = twoRoutePage("szlak0a.dat");
  const XmlDocument page(text);
  ASSERT_TRUE(page.parsed());
  // No script, style sheet, font or picture of its own to fetch.
  EXPECT_EQ(page.values("//@src | //@href | //h:script | //h:link | //h:img | //h:iframe").size(),
            0u);
  // Style rules are plain text to an XML parser, so fetches made from them are looked for in the
  // raw page.
  for (const char* fetch : {"url(", "@import", "@font-face"})
    EXPECT_EQ(text.find(fetch), std::string::npos) << fetch;
  EXPECT_EQ(page.values("//h:meta[@name='viewport']", "content"),
            (std::vector<std::string>{"width=device-width, initial-scale=1"}));
}

TEST(GalleryPage, NamesOfAnyBytesStayTextOfTheirOwn) {
  REQUIRE_XML_PARSER();
  // Markup characters, and a byte of another code page than UTF-8.
  const XmlDocument page(twoRoutePage("<b>&\xb3\xf3.dat"));
  // Part of the test itself: the bytes b3 f3 are not valid UTF-8, and left unconverted they would
  // make the parser reject the page.
  ASSERT_TRUE(page.parsed());
  const std::vector<std::string> modules = page.values("//h:p[@class='modules']");
  // The failed route writes no module list, so there is exactly one, and the index below is valid.
  ASSERT_EQ(modules.size(), 1u);
  // Only the ASCII part is compared, since the letters the other two bytes become depend on the
  // code page.
  EXPECT_NE(modules[0].find("<b>&"), std::string::npos) << modules[0];
  EXPECT_EQ(page.values("//h:b").size(), 0u);
}

TEST(IsPageName, TakesTheExtensionsThatABrowserOpensAsAPage) {
  for (const char* name : {"galeria.html", "G.HTM", "a/b.Html", "x.htm"})
    EXPECT_TRUE(isPageName(name)) << name;
  // ".html" fails both ways: it is no longer than that extension, and its last four characters,
  // "html", are not ".htm". "a.xhtml" fails because its last five are "xhtml", without the dot.
  for (const char* name : {".html", "trasa.dat", "galeria", "galeria.html.dat", "a.xhtml"})
    EXPECT_FALSE(isPageName(name)) << name;
}

}  // namespace
}  // namespace trakmer
