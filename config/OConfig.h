#pragma once

// The configuration tree behind every data file: a sorted set of dotted keys
// with raw value texts, a nested text form, and typed getters with defaults.

#include <cstdint>
#include <map>
#include <string>

enum OConfigStatus : int32_t {
    kConfigOk = 0,
    kConfigFailed = 1,
};

class OConfig {
  public:
    // Clears all values and reads the text; status 0 on success, 1 on a syntax error.
    void Parse(const std::string& text);
    std::string Serialize() const;

    int GetInt(const std::string& key, int fallback);
    void SetInt(const std::string& key, int value);
    // The string without quotes and escapes; the fallback ("" for null) when missing.
    std::string GetString(const std::string& key, const char* fallback);
    void SetString(const std::string& key, const std::string& text);
    // width * height characters, row after row; see the matrix form.
    std::string GetMatrix(const std::string& key, int* width, int* height, char separator,
                          const char* fallback);
    void SetMatrix(const std::string& key, const char* data, int row_length, int row_count,
                   char separator);

    bool Has(const std::string& key) const { return values.count(key) != 0; }
    void Clear() { values.clear(); }

    int32_t status = kConfigOk;
    std::map<std::string, std::string> values;
};
