/*
 * Writes generated files under a root folder, counting those written and keeping only the first
 * failure's message for the exit status. WriteClp and WritePng serialize into memory, report a
 * serializer failure through WriteResult without touching the disk, and otherwise pass the bytes
 * to WriteBytes, which reports through WriteResult too. Two free helpers build ClpWriter contents:
 * one animation whose frames advance until the last, or one animation per look sharing a key and
 * an action.
 */
#include "tools/assetgen/AssetOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "gfx/OClip.h"

AssetOutput::AssetOutput(std::string root) : root_(std::move(root)) {}

std::string AssetOutput::PathOf(const std::string& name) const {
    return root_ + "/" + name;
}

// A success adds to the count. After a first failure, later ones leave error_ unchanged, so
// Error() names the first file that failed. The result is returned so callers can return it
// directly.
bool AssetOutput::WriteResult(bool ok, const std::string& name, const std::string& reason) {
    if (ok) {
        ++files_written_;
    } else if (error_.empty()) {
        error_ = "cannot write " + PathOf(name) + (reason.empty() ? "" : ": " + reason);
    }
    return ok;
}

bool AssetOutput::MakeFolder(const std::string& name) {
    // An empty name means the root folder itself.
    const std::string path = name.empty() ? root_ : PathOf(name);
    // An existing folder is no error; an existing file of that name is.
    std::error_code error;
    std::filesystem::create_directory(path, error);
    // The is_directory check turns an existing file of that name into a failure.
    if (!error && std::filesystem::is_directory(path, error)) return true;
    if (error_.empty()) error_ = "cannot make the folder " + path;
    return false;
}

bool AssetOutput::WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    // A plain write: the build regenerates the whole folder, and syncing each
    // of a hundred files to disk would make the build wait for nothing.
    FILE* file = std::fopen(PathOf(name).c_str(), "wb");
    bool ok = file != nullptr;
    if (ok) {
        // A short write counts as a failure.
        ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // fclose runs even after a failed fwrite so the file is always closed; both results must
        // succeed.
        ok = std::fclose(file) == 0 && ok;
    }
    return WriteResult(ok, name, ok ? "" : std::strerror(errno));
}

bool AssetOutput::WriteClp(const std::string& name, const ClpWriter& writer) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!writer.Serialize(&bytes, &reason)) return WriteResult(false, name, reason);
    return WriteBytes(name, bytes);
}

bool AssetOutput::WritePng(const std::string& name, const Canvas& canvas) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!platform::EncodePng(canvas.ToRgba(), &bytes, &reason))
        return WriteResult(false, name, reason);
    return WriteBytes(name, bytes);
}

// Images are added in order. With count 3, frames 0 and 1 advance and frame 2 gets last_action; an
// empty list gives an animation with no frames.
ClpWriter OneAnimation(std::vector<ClpImage> images, int32_t key, int last_action) {
    ClpWriter writer;
    ClpAnimation& animation = writer.AddAnimation();
    const int count = static_cast<int>(images.size());
    for (int i = 0; i < count; ++i) {
        ClpFrame frame;
        frame.image_index = writer.AddImage(std::move(images[i]));
        frame.colour_key = key;
        frame.action = i + 1 == count ? last_action : kActionAdvance;
        animation.frames.push_back(frame);
    }
    return writer;
}

// All images are added first, then one animation per look refers to them by index. Looks of 2 and
// 3 images give indices {0,1} and {2,3,4}.
ClpWriter Looks(std::vector<std::vector<ClpImage>> looks, int32_t key, int32_t action) {
    ClpWriter writer;
    std::vector<std::vector<int>> indices;
    for (auto& look : looks) {
        indices.emplace_back();
        for (auto& image : look)
            indices.back().push_back(writer.AddImage(std::move(image)));
    }
    for (const auto& look : indices) {
        ClpAnimation& animation = writer.AddAnimation();
        for (const int index : look) {
            ClpFrame frame;
            frame.image_index = index;
            frame.colour_key = key;
            frame.action = action;
            animation.frames.push_back(frame);
        }
    }
    return writer;
}
