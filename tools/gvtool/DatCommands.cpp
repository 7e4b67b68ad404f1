// dat-decode and dat-encode: the stored configuration file form.

#include <cstdio>
#include <string>
#include <vector>

#include "config/ConfigFile.h"
#include "platform/Files.h"
#include "tools/gvtool/Command.h"

namespace {

// Reads the stored file, decodes it with the key and copies the text unchanged to standard output.
int DatDecode(const std::vector<std::string>& args) {
    if (args.size() != 2) return Fail("usage: dat-decode FILE KEY");
    const std::string& file = args[0];
    const std::string& key = args[1];
    if (key.empty()) return Fail("the key must not be empty");

    std::vector<uint8_t> bytes;
    std::string error;
    // The read is capped at kMaxStoredFileSize, the same cap the encoder uses for its input.
    if (!platform::ReadWholeFile(file, &bytes, kMaxStoredFileSize, &error)) {
        return Fail("cannot read %s: %s", file.c_str(), error.c_str());
    }
    std::string text;
    // Decoding fails on a wrong key as well as on a damaged file, since both show up as a length
    // or checksum mismatch.
    if (!DecodeConfigBytes(bytes.data(), bytes.size(), &text, key.data(), key.size())) {
        return Fail("%s is not a stored file under this key (length or checksum mismatch)",
                    file.c_str());
    }
    // The flush is checked too, so an error writing to a pipe or a full disk still sets the exit
    // status.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        return Fail("cannot write to standard output");
    }
    return 0;
}

// The reverse of DatDecode: plain text in, the stored form under KEY out.
int DatEncode(const std::vector<std::string>& args) {
    if (args.size() != 3) return Fail("usage: dat-encode TEXTFILE OUTFILE KEY");
    const std::string& text_file = args[0];
    const std::string& out_file = args[1];
    const std::string& key = args[2];
    if (key.empty()) return Fail("the key must not be empty");

    std::vector<uint8_t> bytes;
    std::string error;
    if (!platform::ReadWholeFile(text_file, &bytes, kMaxStoredFileSize, &error)) {
        return Fail("cannot read %s: %s", text_file.c_str(), error.c_str());
    }
    // The bytes become the text unchanged, with no line-ending or encoding conversion.
    const std::string text(bytes.begin(), bytes.end());
    if (!WriteConfigFile(out_file, text, key.data(), key.size(), &error)) {
        return Fail("cannot write %s: %s", out_file.c_str(), error.c_str());
    }
    return 0;
}

// The two names are registered during static initialization.
const GvCommandRegistration kDecode({"dat-decode", "FILE KEY", DatDecode});
const GvCommandRegistration kEncode({"dat-encode", "TEXTFILE OUTFILE KEY", DatEncode});

}  // namespace
