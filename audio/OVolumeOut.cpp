/*
 * Presents one volume line of the audio device, chosen by kind, as a control with a fixed range of
 * 0..kLineVolumeMax on two channels. Construction opens the device's lines and checks that the
 * line exists; every other call works only while control_ok is set and otherwise returns -1, false
 * or nothing. Change notices go through one file-level receiver, the last line built that found
 * its mixer, and reach its callback only when the changed kind matches its own.
 */
#include "audio/OVolumeOut.h"

#include "platform/Platform.h"

namespace {

// The one line that receives change notices: the last one found.
OVolumeOut* notice_receiver = nullptr;

constexpr int32_t kLineChannels = 2;

}  // namespace

OVolumeOut::OVolumeOut(int kind) : OVolumeOut(kind, platform::Get().Audio()) {}

OVolumeOut::OVolumeOut(int kind, platform::AudioDevice& device) : line_kind(kind) {
    if (!OpenMixer(device)) return;
    // The receiver is taken before the line is checked, so a failed check leaves no receiver at
    // all, even if an earlier line had been one.
    notice_receiver = this;
    if (!FindLineAndControl()) {
        CloseMixer();
        notice_receiver = nullptr;
    }
}

OVolumeOut::~OVolumeOut() {
    // A notice must never reach a line that is gone.
    if (notice_receiver == this) notice_receiver = nullptr;
    CloseMixer();
}

bool OVolumeOut::OpenMixer(platform::AudioDevice& device) {
    if (!device.HasVolumeLines()) return false;
    mixer = &device;
    mixer_open = true;
    return true;
}

bool OVolumeOut::FindLineAndControl() {
    // The kinds from kWaveOut to kSpeakers are taken as one contiguous range.
    if (line_kind < kWaveOut || line_kind > kSpeakers) return false;
    // A negative reading means the device has no such line.
    if (mixer->GetLineVolume(Line()) < 0) return false;
    line_id = static_cast<uint32_t>(line_kind);
    control_id = static_cast<uint32_t>(line_kind);
    channels = kLineChannels;
    minimum = 0;
    maximum = platform::kLineVolumeMax;
    steps = platform::kLineVolumeMax;
    line_found = true;
    control_ok = true;
    return true;
}

void OVolumeOut::CloseMixer() {
    mixer = nullptr;
    mixer_open = false;
    control_ok = false;
}

bool OVolumeOut::IsAvailable() const {
    return control_ok;
}

bool OVolumeOut::EnableLine() {
    if (!control_ok) return false;
    mixer->SetLineMuted(Line(), false);
    return true;
}

bool OVolumeOut::DisableLine() {
    if (!control_ok) return false;
    mixer->SetLineMuted(Line(), true);
    return true;
}

int OVolumeOut::GetSteps() const {
    return control_ok ? static_cast<int>(steps) : -1;
}

int OVolumeOut::GetMinimum() const {
    return control_ok ? static_cast<int>(minimum) : -1;
}

int OVolumeOut::GetMaximum() const {
    return control_ok ? static_cast<int>(maximum) : -1;
}

int OVolumeOut::GetVolume() const {
    return control_ok ? mixer->GetLineVolume(Line()) : -1;
}

void OVolumeOut::SetVolume(int value) {
    if (!control_ok) return;
    // Compared in 64 bits because minimum and maximum are unsigned.
    if (value < static_cast<int64_t>(minimum) || value > static_cast<int64_t>(maximum)) return;
    const int before = mixer->GetLineVolume(Line());
    mixer->SetLineVolume(Line(), value);
    // The notice depends on the value read back, so setting the current value again sends none.
    if (mixer->GetLineVolume(Line()) != before) NotifyChange(line_kind);
}

void OVolumeOut::SetChangeCallback(ChangeCallback callback, void* context) {
    change_callback = callback;
    change_context = context;
}

void OVolumeOut::NotifyChange(int kind) {
    OVolumeOut* receiver = notice_receiver;
    // A change on any line of the receiver's kind reaches the receiver's callback, even when it
    // comes from another object for the same line.
    if (receiver == nullptr || receiver->line_kind != kind) return;
    const int value = receiver->GetVolume();
    if (value != -1 && receiver->change_callback != nullptr) {
        receiver->change_callback(value, receiver->change_context);
    }
}
