// The GNU gettext MO catalog reader: source text to translated text, one table per process.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace moFileLib {

/// Result codes of ReadFile and ReadString.
inline constexpr int kMoOk = 0;
inline constexpr int kMoCannotOpen = 2;
inline constexpr int kMoInvalid = 3;

/// Error text of a catalog whose bytes do not hold what their header and descriptors promise.
inline constexpr std::string_view kMoInvalidText =
    "Stream bad during reading. The .mo-file seems to be invalid or has bad descriptions!";

/// One catalog entry's descriptors as the file stores them.
struct moTranslationPairInformation {
    int sourceLength;
    int sourceOffset;
    int translationLength;
    int translationOffset;
};

/// Reads MO catalogs into an ordered table and answers look-ups. Only the native (little-endian)
/// byte order is read, and the descriptor tables must sit where msgfmt puts them: the sources
/// at 28, the translations right after. A catalog that fails to parse changes nothing.
class moFileReader {
public:
    using moLookupList = std::map<std::string, std::string, std::less<>>;

    moFileReader() = default;
    virtual ~moFileReader() = default;

    /// Reads the catalog file at `path` and adds its entries. For the codes "ar", "fa" and "he"
    /// the translations are turned into visual order (and shaped, for "ar" and "fa") for a
    /// renderer that only draws left to right. Returns kMoOk, kMoCannotOpen or kMoInvalid.
    virtual int ReadFile(const char* path, const char* lang);
    /// Adds the entries of the catalog held in `catalog`; `lang` is not used. Returns kMoOk, or
    /// kMoInvalid when the bytes are too short for the header, the descriptors or a string.
    virtual int ReadString(std::string_view catalog, const char* lang);
    /// The translation of `id`, or `id` itself when the table has none.
    [[nodiscard]] virtual std::string Lookup(std::string_view id) const;
    /// The text of the last failure; empty until one happens.
    [[nodiscard]] virtual const std::string& GetErrorDescription() const;
    /// Empties the table; the error text stays.
    virtual void ClearTable();
    /// Number of entries in the table.
    [[nodiscard]] virtual unsigned int GetNumStrings() const;

private:
    std::string error_;
    moLookupList table_;
};

/// The process-wide reader.
class moFileReaderSingleton : public moFileReader {
public:
    /// The single reader, created on the first call (thread-safe) and destroyed at exit.
    static moFileReaderSingleton* GetInstance();

    moFileReaderSingleton(const moFileReaderSingleton&) = delete;
    moFileReaderSingleton& operator=(const moFileReaderSingleton&) = delete;

private:
    moFileReaderSingleton() = default;
};

/// UTF-8 to UTF-16 code units. Surrogate code points, code points above 0x10FFFF and malformed
/// sequences are dropped; a null pointer gives an empty text.
[[nodiscard]] std::u16string UTF8to16(const char* text);
/// UTF-16 to UTF-8, up to the first zero unit; an unpaired surrogate is dropped.
[[nodiscard]] std::string UTF16to8(const char16_t* text);
/// Replaces every occurrence of `from` by `to`, each time searching again from the start.
/// An empty `from` changes nothing; a `to` that contains `from` is replaced once per
/// occurrence of the original text, so the call always ends.
void replaceStr(std::string& text, const std::string& from, const std::string& to);

} // namespace moFileLib
