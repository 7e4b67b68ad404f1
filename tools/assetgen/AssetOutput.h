#pragma once

// Where the generated files go: names relative to the game folder, with the
// first failure remembered for the exit status.

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/ClpWriter.h"
#include "gfx/OClip.h"
#include "tools/assetgen/Canvas.h"

class AssetOutput {
  public:
    explicit AssetOutput(std::string root);

    std::string PathOf(const std::string& name) const;
    bool MakeFolder(const std::string& name);
    bool WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes);
    bool WriteClp(const std::string& name, const ClpWriter& writer);
    bool WritePng(const std::string& name, const Canvas& canvas);

    // Counts a file written by other means, or remembers why it was not.
    bool WriteResult(bool ok, const std::string& name, const std::string& reason = "");

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    int FilesWritten() const { return files_written_; }

  private:
    std::string root_;
    std::string error_;
    int files_written_ = 0;
};

// A file of one animation: the frames in order, each keyed with `key`, the
// last one ending with `last_action` (the others advance).
ClpWriter OneAnimation(std::vector<ClpImage> images, int32_t key, int last_action);

// A file whose children are the given animations (each a list of frames, one
// key for all), every frame with the same action: stopping where it is
// unless told otherwise.
ClpWriter Looks(std::vector<std::vector<ClpImage>> looks, int32_t key,
                int32_t action = kActionStop);
