// Every name our content shows is invented: no text the content generator draws or writes
// names a real beer brand. The generator's sources are read for their string literals; file
// names (which the player never sees) are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A short list of real beer brands, written in lower case.
const char* const REAL_BRANDS[] = {
    "polar",      "heineken", "budweiser", "carlsberg",   "corona",  "beck's",   "becks",
    "stella artois", "guinness", "tuborg", "amstel",      "pilsner urquell", "warsteiner", "krombacher",
    "bitburger",  "paulaner", "coors",     "kronenbourg", "peroni",  "asahi",    "grolsch",
    "holsten",    "erdinger", "jever",     "veltins",     "tsingtao", "sapporo", "kirin",
};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The string literals of a C++ source, in order.
std::vector<std::string> stringLiterals(const std::string& source) {
    std::vector<std::string> literals;
    bool inLineComment = false;
    for (size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (inLineComment) {
            inLineComment = c != '\n';
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            inLineComment = true;
        } else if (c == '\'' && i + 2 < source.size()) {
            i += source[i + 1] == '\\' ? 3 : 2;  // a character literal such as '"' or '\n'
        } else if (c == '"') {
            std::string text;
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                if (source[i] == '\\' && i + 1 < source.size()) ++i;
                text += source[i];
            }
            literals.push_back(text);
        }
    }
    return literals;
}

bool isFileName(const std::string& text) {
    for (const char* extension : {".bmp", ".tga", ".wav", ".mp3", ".ttf", ".s3d", ".txt"})
        if (text.size() > 4 && text.compare(text.size() - 4, 4, extension) == 0) return true;
    return false;
}

// Whole-word occurrence: the letters around the name are not letters.
bool containsWord(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
        const size_t end = at + word.size();
        const bool after = end >= text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
        if (before && after) return true;
    }
    return false;
}

TEST(InventedNames, TheContentGeneratorsTextsNameNoRealBeerBrand) {
    const std::filesystem::path folder = std::filesystem::path(COLDCRATES_SOURCE_DIR) / "tools" / "contentgen";
    int literals = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream source;
        source << in.rdbuf();
        for (const std::string& literal : stringLiterals(source.str())) {
            if (isFileName(literal)) continue;
            ++literals;
            const std::string text = lowered(literal);
            for (const char* brand : REAL_BRANDS)
                EXPECT_FALSE(containsWord(text, brand))
                    << entry.path().filename().string() << ": \"" << literal << "\" names " << brand;
        }
    }
    EXPECT_GT(literals, 50) << "the generator's texts were not found";
}

// The checker itself finds a brand where the label would show it, and not in a file name.
TEST(InventedNames, TheCheckFindsABrandInALabelText) {
    const auto found = stringLiterals("render(c, \"POLAR\", cx); save(c, \"becks.bmp\"); char q = '\"';");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(containsWord(lowered(found[0]), "polar"));
    EXPECT_TRUE(isFileName(found[1]));
    EXPECT_FALSE(containsWord("bipolar", "polar"));
}

}  // namespace
