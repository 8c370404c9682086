// The language table's switching and the placeholder helpers of translated formats.
#include "l10n/LanguageUtil.h"

#include "app/GameOptions.h"
#include "app/ScoreUtil.h"
#include "l10n/moFileReader.h"

#include "stage/base/Log.h"
#include "stage/files/FileUtils.h"

#include <algorithm>
#include <memory>

namespace delvix {

namespace {

// Keeps one language row current and loads its catalog into the shared reader. Requests by code,
// by index, from the start-up option or by a step forward or back all end in the lookup by code,
// which hands a new row to loadRow. That empties the reader, fills it again, moves the row pointer
// and index together, and saves the index in the profile. The two placeholder helpers at the end
// use none of this state and work on their arguments alone.
constexpr std::string_view kHb = "{HB}";

// Being a function-local static, the slot is built on first use, and instance() and
// resetInstance() share it.
std::unique_ptr<LanguageUtil>& instanceSlot()
{
    static std::unique_ptr<LanguageUtil> slot;
    return slot;
}

const LanguageSettings* rowWithCode(std::string_view code)
{
    for (const LanguageSettings& row : kLanguageTable) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

const LanguageSettings* rowWithId(std::int32_t id)
{
    for (const LanguageSettings& row : kLanguageTable) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

std::int32_t largestId()
{
    return std::max_element(kLanguageTable.begin(), kLanguageTable.end(),
                            [](const LanguageSettings& a, const LanguageSettings& b) { return a.id < b.id; })
        ->id;
}

} // namespace

LanguageUtil& LanguageUtil::instance()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new LanguageUtil());  // the constructor is private to keep the instance single
    return *slot;
}

void LanguageUtil::resetInstance()
{
    // References handed out earlier by instance() dangle after this, so callers must fetch the
    // instance again.
    instanceSlot().reset();
}

void LanguageUtil::loadLanguage(std::string_view code)
{
    // The index test is needed because row_ starts at the first row with nothing loaded; comparing
    // codes alone would skip a first load of "ch".
    if (index_ != -1 && row_->code == code)
        return;
    const LanguageSettings* row = rowWithCode(code);
    if (row == nullptr) {
        stage::log("no language with the code '" + std::string(code) + "'");
        return;
    }
    loadRow(*row);
}

void LanguageUtil::loadLanguage(int index)
{
    if (index < 0 || index >= static_cast<int>(kLanguageTable.size()))
        return;
    loadLanguage(kLanguageTable[static_cast<std::size_t>(index)].code);
}

void LanguageUtil::loadCurrLanguage()
{
    loadLanguage(std::string_view(GameOptions::instance().language));
}

void LanguageUtil::loadNextLanguage()
{
    // With ids 0 and 1, a step from 1 wraps to 0. The ids must run without gaps, since a missing
    // one makes the step do nothing.
    const std::int32_t next = row_->id >= largestId() ? 0 : row_->id + 1;
    if (const LanguageSettings* row = rowWithId(next))
        loadLanguage(row->code);
}

void LanguageUtil::loadPrevLanguage()
{
    const std::int32_t prev = row_->id <= 0 ? largestId() : row_->id - 1;
    if (const LanguageSettings* row = rowWithId(prev))
        loadLanguage(row->code);
}

void LanguageUtil::loadRow(const LanguageSettings& row)
{
    auto* catalog = moFileLib::moFileReaderSingleton::GetInstance();
    // The reader merges entries into its table, so texts of the previous language that the new
    // catalog lacks would otherwise remain.
    catalog->ClearTable();

    const std::string name(row.catalog);
    const std::string path = stage::FileUtils::instance().fullPath(name);
    std::string bytes;
    if (!path.empty()) {
        if (auto data = stage::FileUtils::instance().readFile(path))
            bytes.assign(data->begin(), data->end());
    }
    // A missing file reaches the reader as no bytes, which it refuses: the texts stay English.
    const int result = catalog->ReadString(bytes, std::string(row.code).c_str());
    if (result != moFileLib::kMoOk) {
        stage::logf("ERROR moReadMoFile Error code %d", result);
        stage::log(path.empty() ? name + ": file not found" : path);
    }

    row_ = &row;
    // The subtraction gives the index only because row refers to an element of kLanguageTable
    // itself; a copy of a row must not be passed in.
    index_ = static_cast<std::int32_t>(&row - kLanguageTable.data());
    auto& profile = ScoreUtil::instance();
    profile.record().languageIndex = index_;
    profile.saveLocal();
}

const LanguageImage* LanguageUtil::getImage(std::string_view key) const
{
    for (const LanguageImage& image : kLanguageImages) {
        if (image.code == row_->code && image.key == key)
            return &image;
    }
    return nullptr;
}

std::string LanguageUtil::hbReplaceString(std::string_view format, std::string_view value)
{
    std::string result(format);
    const std::size_t hb = value.find(kHb);
    // For the value "Gold{HB}10" hb is 4, so "Gold" fills "%s" and "10" becomes the tail. Without
    // a marker hb is npos and substr takes the whole value.
    ScoreUtil::replaceFirstString(result, "%s", value.substr(0, hb));
    if (format.find(kHb) != std::string_view::npos) {
        const std::string_view tail = hb == std::string_view::npos ? std::string_view() : value.substr(hb + kHb.size());
        ScoreUtil::replaceFirstString(result, "{PROC_S}", tail);
    }
    return result;
}

std::string LanguageUtil::hbReplaceInt(std::string_view format, std::int32_t n)
{
    std::string result(format);
    if (format.find("%d") == std::string_view::npos)
        return result;
    const std::string digits = std::to_string(n);
    ScoreUtil::replaceFirstString(result, "%d", digits);
    if (format.find(kHb) != std::string_view::npos) {
        static constexpr std::array<std::string_view, 10> kDigitWords{
            "zero;", "one;", "two;", "three;", "four;", "five;", "six;", "seven;", "eight;", "nine;"};
        std::string words = digits;
        // The words contain no digits, so a later pass cannot alter what an earlier one inserted:
        // 12 becomes "one;2", then "one;two;". A minus sign stays in front.
        for (std::size_t d = 0; d < kDigitWords.size(); ++d)
            ScoreUtil::replaceAllStrings(words, std::string(1, static_cast<char>('0' + d)), std::string(kDigitWords[d]));
        ScoreUtil::replaceFirstString(result, "{PROC_D}", words);
    }
    return result;
}

} // namespace delvix
