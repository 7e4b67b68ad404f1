#include "audio/OMusic.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <map>
#include <mutex>

#include "platform/Files.h"
#include "platform/Platform.h"

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(1000);
constexpr auto kQuitWait = std::chrono::milliseconds(1000);

const std::string kCloseWait = std::string("close ") + OMusic::kAlias + " wait";
const std::string kClose = std::string("close ") + OMusic::kAlias;
const std::string kPlay = std::string("play ") + OMusic::kAlias;
const std::string kStatus = std::string("status ") + OMusic::kAlias + " mode wait";

std::string OpenCommand(const std::string& file) {
    return "open \"" + file + "\" type sequencer alias " + OMusic::kAlias;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

// Everything the game thread and the worker share. Requests behave like
// events: quit stays set once raised, the others are taken by the worker one
// at a time in the order quit, play, stop, remove, add.
struct OMusic::Shared {
    std::mutex lock;
    std::condition_variable wake;    // the worker waits for requests here
    std::condition_variable answer;  // the game thread waits for the worker here

    bool quit_event = false;
    bool play_event = false;
    bool stop_event = false;
    bool remove_event = false;
    bool add_event = false;

    // Each request kind has its own slot, so a later request cannot change the
    // track of one still waiting.
    int32_t play_parameter = 0;
    int32_t remove_parameter = 0;
    int32_t add_parameter = 0;
    std::string request_path;
    int requests_posted = 0;  // adds and removes the game thread waits for
    int requests_taken = 0;

    bool continue_flag = true;
    bool worker_done = false;
    bool abandoned = false;  // the owner is gone; the worker sends nothing more

    bool AnyEvent() const {
        return quit_event || play_event || stop_event || remove_event || add_event;
    }
};

namespace {

class MusicWorker {
  public:
    MusicWorker(std::shared_ptr<OMusic::Shared> shared,
                std::shared_ptr<platform::MciInterpreter> sequencer,
                OMusic::Random::result_type random_seed)
        : shared_(std::move(shared)), sequencer_(std::move(sequencer)), random_(random_seed) {}

    void Run();

  private:
    enum class Request { kQuit, kPlay, kStop, kRemove, kAdd, kTimeOut };

    Request WaitForRequest(int32_t* parameter, std::string* path);
    void Play(int32_t id);
    void Remove(int32_t id);
    void Add(int32_t id, std::string path);
    void Poll();
    bool PickRandom(int32_t* id);
    bool Send(const std::string& command, std::string* reply = nullptr);
    void AcknowledgeRequest();

    std::shared_ptr<OMusic::Shared> shared_;
    std::shared_ptr<platform::MciInterpreter> sequencer_;
    std::map<int32_t, std::string> playlist_;
    OMusic::Random random_;
};

void MusicWorker::Run() {
    while (true) {
        int32_t parameter = 0;
        std::string path;
        const Request request = WaitForRequest(&parameter, &path);
        if (request == Request::kQuit) break;
        switch (request) {
            case Request::kPlay:
                Play(parameter);
                break;
            case Request::kStop:
                Send(kCloseWait);
                break;
            case Request::kRemove:
                Remove(parameter);
                break;
            case Request::kAdd:
                Add(parameter, std::move(path));
                break;
            case Request::kTimeOut:
                Poll();
                break;
            case Request::kQuit:
                break;
        }
    }
    Send(kClose);
    sequencer_->ThreadEnding();
    std::lock_guard guard(shared_->lock);
    shared_->worker_done = true;
    shared_->answer.notify_all();
}

MusicWorker::Request MusicWorker::WaitForRequest(int32_t* parameter, std::string* path) {
    OMusic::Shared& s = *shared_;
    std::unique_lock guard(s.lock);
    if (!s.wake.wait_for(guard, kPollInterval, [&s] { return s.AnyEvent(); })) {
        return Request::kTimeOut;
    }
    if (s.quit_event) return Request::kQuit;
    if (s.play_event) {
        s.play_event = false;
        *parameter = s.play_parameter;
        return Request::kPlay;
    }
    if (s.stop_event) {
        s.stop_event = false;
        return Request::kStop;
    }
    if (s.remove_event) {
        s.remove_event = false;
        *parameter = s.remove_parameter;
        return Request::kRemove;
    }
    s.add_event = false;
    *parameter = s.add_parameter;
    *path = std::move(s.request_path);
    return Request::kAdd;
}

void MusicWorker::Play(int32_t id) {
    Send(kCloseWait);
    if (id == OMusic::kRandomTrack && !PickRandom(&id)) return;
    const auto it = playlist_.find(id);
    if (it == playlist_.end()) return;
    // Results are not checked: a track that fails to open leaves the device
    // closed, the poll fails and the music stays silent until the next play.
    Send(kClose);
    Send(OpenCommand(it->second));
    Send(kPlay);
}

void MusicWorker::Remove(int32_t id) {
    if (id == -1) {
        playlist_.clear();
    } else {
        playlist_.erase(id);
    }
    AcknowledgeRequest();
}

void MusicWorker::Add(int32_t id, std::string path) {
    playlist_[id] = std::move(path);
    AcknowledgeRequest();
}

void MusicWorker::AcknowledgeRequest() {
    std::lock_guard guard(shared_->lock);
    ++shared_->requests_taken;
    shared_->answer.notify_all();
}

void MusicWorker::Poll() {
    std::string reply;
    if (!Send(kStatus, &reply)) return;
    if (StartsWith(reply, "play") || StartsWith(reply, "pause")) return;
    {
        std::lock_guard guard(shared_->lock);
        if (!shared_->continue_flag) return;
    }
    // The track has ended: another random one, possibly the same.
    Play(OMusic::kRandomTrack);
}

bool MusicWorker::PickRandom(int32_t* id) {
    if (playlist_.empty()) return false;
    auto it = playlist_.begin();
    std::advance(it, random_() % playlist_.size());
    *id = it->first;
    return true;
}

bool MusicWorker::Send(const std::string& command, std::string* reply) {
    {
        std::lock_guard guard(shared_->lock);
        if (shared_->abandoned) return false;
    }
    return sequencer_->SendString(command, reply);
}

}  // namespace

OMusic::OMusic() : OMusic(platform::Get().Audio(), platform::Get().Audio().Mci()) {}

OMusic::OMusic(platform::AudioDevice& device, std::shared_ptr<platform::MciInterpreter> mci)
    : OMusic(device, std::move(mci), static_cast<Random::result_type>(std::time(nullptr))) {}

OMusic::OMusic(platform::AudioDevice& device, std::shared_ptr<platform::MciInterpreter> mci,
               Random::result_type random_seed)
    : mixer(OVolumeOut::kSynthesizer, device),
      saved_synth_volume(mixer.GetVolume()),
      sequencer(mci ? std::move(mci) : platform::SilentMciInterpreter()),
      shared(std::make_shared<Shared>()) {
    thread = std::thread(
        [worker = MusicWorker(shared, sequencer, random_seed)]() mutable { worker.Run(); });
}

OMusic::~OMusic() {
    bool ended;
    {
        std::unique_lock guard(shared->lock);
        shared->quit_event = true;
        shared->wake.notify_all();
        ended = shared->answer.wait_for(guard, kQuitWait, [this] { return shared->worker_done; });
        if (!ended) shared->abandoned = true;
    }
    if (ended) {
        thread.join();
    } else {
        // The worker is stuck inside the sequencer and a thread cannot be
        // killed: close the device from here and leave the worker to finish
        // on its own. It holds its own references to the shared state and the
        // sequencer, so nothing it touches is freed, and it sends nothing more.
        sequencer->SendString(kClose, nullptr);
        thread.detach();
    }
    if (saved_synth_volume != -1) mixer.SetVolume(saved_synth_volume);
}

bool OMusic::AddTrack(int32_t id, const std::string& path) {
    FILE* file = platform::OpenFile(path, "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    std::unique_lock guard(shared->lock);
    shared->request_path = path;
    shared->add_parameter = id;
    shared->add_event = true;
    const int ticket = ++shared->requests_posted;
    shared->wake.notify_all();
    shared->answer.wait(guard, [&] { return shared->requests_taken >= ticket; });
    return true;
}

void OMusic::PlayTrack(int32_t id) {
    {
        std::lock_guard guard(shared->lock);
        shared->play_parameter = id;
        shared->play_event = true;
        // A stop still waiting would silence this play: the later request wins.
        shared->stop_event = false;
        shared->wake.notify_all();
    }
    playing = true;
    stopped = false;
}

void OMusic::Stop() {
    playing = false;
    stopped = true;
    std::lock_guard guard(shared->lock);
    shared->stop_event = true;
    shared->play_event = false;
    shared->wake.notify_all();
}

void OMusic::RemoveTrack(int32_t id) {
    // Waits like AddTrack, so a play that follows finds the playlist changed.
    std::unique_lock guard(shared->lock);
    shared->remove_parameter = id;
    shared->remove_event = true;
    const int ticket = ++shared->requests_posted;
    shared->wake.notify_all();
    shared->answer.wait(guard, [&] { return shared->requests_taken >= ticket; });
}

void OMusic::SetVolume(int32_t new_volume) {
    if (new_volume < 0 || new_volume > platform::kLineVolumeMax) return;
    volume = new_volume;
    mixer.SetVolume(new_volume);
}

void OMusic::BuildPlaylist(bool music_on) {
    Stop();
    RemoveTrack(-1);
    const std::string folder = platform::CurrentDirectory() + "\\music\\";
    int32_t n = 0;
    for (const std::string& name : platform::ListFiles(folder, "*.mid")) {
        AddTrack(n++, folder + name);
    }
    if (music_on) PlayTrack(kRandomTrack);
}
