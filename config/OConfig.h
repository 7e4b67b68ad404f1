#pragma once

// The configuration tree behind every data file: a sorted set of dotted keys
// with raw value texts, a nested text form, and typed getters with defaults.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

enum OConfigStatus : int32_t {
    kConfigOk = 0,
    kConfigFailed = 1,
};

class OConfig {
  public:
    // Clears all values and reads the text; status 0 on success, 1 on a syntax
    // error, in which case the entries read before it stay.
    void Parse(const std::string& text);
    // The nested form: one block per shared key prefix, tab-indented.
    std::string Serialize() const;

    // Every getter sets status: 0 when the key exists, 1 when it fell back.

    // atoi rules, or hexadecimal after a leading "0x".
    int GetInt(const std::string& key, int fallback);
    void SetInt(const std::string& key, int value);
    // The text between the quotes with its escapes undone; the fallback ("" for
    // null) when missing.
    std::string GetString(const std::string& key, const char* fallback);
    // Quoted, with quote, tab, line feed, NUL and backslash escaped.
    void SetString(const std::string& key, const std::string& text);
    // width * height characters, row after row, separators dropped and short
    // rows padded with the separator. A missing key gives one row holding the
    // fallback and its NUL (a lone NUL for null).
    std::string GetMatrix(const std::string& key, int* width, int* height, char separator,
                          const char* fallback);
    // "{[a b c][d e f]}" for rows "abc" and "def" with separator ' '.
    void SetMatrix(const std::string& key, const char* data, int row_length, int row_count,
                   char separator);

    bool Has(const std::string& key) const { return values.count(key) != 0; }
    void Clear() { values.clear(); }

    int32_t status = kConfigOk;
    std::map<std::string, std::string> values;
};

// As the C library's atoi reads a number (leading blanks, a sign, digits up
// to anything else), but saturating where atoi would overflow.
int ParseDecimal(std::string_view text);
