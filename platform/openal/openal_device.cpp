/*
 * Plays an engine's voices through OpenAL, on a sound output or into memory. Opening builds the
 * ALC device and context inside a State, whose destructor undoes whatever exists by then, so the
 * failure paths simply return. Starting a voice uploads its clip as 16-bit samples, or reuses the
 * buffer already held, and gives the voice its own source; later calls find that source by voice
 * id. OpenAL calls act on the current context, so the device's methods select theirs first and the
 * State helpers rely on that.
 */
#include "platform/openal/openal_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

namespace engine {
namespace {

constexpr std::int32_t kLowestLoopbackRate = 8000;
constexpr std::int32_t kHighestLoopbackRate = 192000;

/// The engine's axes are x right, y up, z forward; OpenAL's listener looks down -z by
/// default with x right and y up, so the two differ by the sign of z.
void toOpenAl(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Clamping comes first because a sample of 1.5 would scale to about 49150, beyond what a 16-bit
// value holds. The scale is symmetric: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16383.5,
// which lround takes to 16384.
std::vector<ALshort> toShortSamples(const std::vector<float>& samples) {
    std::vector<ALshort> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(), [](float sample) {
        return static_cast<ALshort>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    });
    return converted;
}

std::string alcErrorText(ALCdevice* device) {
    const ALCenum error = alcGetError(device);
    const ALCchar* text = alcGetString(device, error);
    return text != nullptr ? text : "unknown error";
}

}  // namespace

struct OpenAlDevice::State {
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;  ///< keeps its buffer in use
    };
    struct Upload {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    std::map<VoiceId, Voice> voices;
    std::map<const AudioClip*, Upload> uploads;
    std::size_t dropped = 0;

    // Tears down in dependency order: sources before the buffers they use, since OpenAL will not
    // delete a buffer still attached to a source, then the context, then the device. Either
    // pointer may be null after a failed opening, hence the two checks.
    ~State() {
        if (context != nullptr) {
            makeCurrent();
            for (auto& [id, voice] : voices)
                release(voice.source);
            for (auto& [clip, upload] : uploads)
                alDeleteBuffers(1, &upload.buffer);
            if (alcGetCurrentContext() == context)
                alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr)
            alcCloseDevice(device);
    }

    void makeCurrent() const {
        if (alcGetCurrentContext() != context)
            alcMakeContextCurrent(context);
    }

    // Needs the source's context to be current. The source is stopped first because OpenAL refuses
    // to change the buffer of a playing one, and detached so that the buffer can be deleted later.
    static void release(ALuint source) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }

    /// Buffers whose clip is gone have no voice left (voices hold their clip): free them.
    void forgetReleasedClips() {
        std::erase_if(uploads, [](auto& entry) {
            if (!entry.second.clip.expired())
                return false;
            alDeleteBuffers(1, &entry.second.buffer);
            return true;
        });
    }

    /// The clip's buffer, uploaded on first use; 0 when OpenAL refuses it.
    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
        // Runs before the lookup so that a new clip at a dead clip's address can't be given the
        // old clip's buffer.
        forgetReleasedClips();
        if (auto found = uploads.find(clip.get()); found != uploads.end())
            return found->second.buffer;
        const std::vector<ALshort> samples = toShortSamples(clip->samples());
        // alBufferData takes its size in bytes as an int, so the limit is 1073741823 two-byte
        // samples. Testing before a buffer is made leaves nothing to free.
        if (samples.size() > static_cast<std::size_t>(INT_MAX) / sizeof(ALshort))
            return 0;
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR)
            return 0;
        // OpenAL copies the samples during the call, so the local vector may go afterwards. The
        // size is in bytes: 48000 mono samples take 96000.
        alBufferData(buffer, clip->channelCount() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     samples.data(), static_cast<ALsizei>(samples.size() * sizeof(ALshort)),
                     clip->sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        uploads.emplace(clip.get(), Upload{clip, buffer});
        return buffer;
    }

    Voice* find(VoiceId id) {
        auto found = voices.find(id);
        return found != voices.end() ? &found->second : nullptr;
    }
};

Outcome<std::unique_ptr<OpenAlDevice>> OpenAlDevice::open(const std::string& outputName) {
    auto state = std::make_unique<State>();
    state->device = alcOpenDevice(outputName.empty() ? nullptr : outputName.c_str());
    if (state->device == nullptr) {
        const std::string which = outputName.empty() ? "the default sound output"
                                                     : "the sound output \"" + outputName + "\"";
        return Outcome<std::unique_ptr<OpenAlDevice>>::failure("OpenAL could not open " + which);
    }
    state->context = alcCreateContext(state->device, nullptr);
    if (state->context == nullptr) {
        return Outcome<std::unique_ptr<OpenAlDevice>>::failure(
            "OpenAL could not make a context on its sound output: " + alcErrorText(state->device));
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(state)));
}

Outcome<std::unique_ptr<OpenAlDevice>> OpenAlDevice::openLoopback(std::int32_t sampleRate) {
    using Failure = Outcome<std::unique_ptr<OpenAlDevice>>;
    if (sampleRate < kLowestLoopbackRate || sampleRate > kHighestLoopbackRate) {
        return Failure::failure(
            "a loopback sample rate runs from 8000 to 192000 frames per "
            "second, not " +
            std::to_string(sampleRate));
    }
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE)
        return Failure::failure("this OpenAL library has no loopback output");
    auto state = std::make_unique<State>();
    state->loopback = true;
    state->device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (state->device == nullptr)
        return Failure::failure("OpenAL could not open a loopback output");
    if (alcIsRenderFormatSupportedSOFT(state->device, sampleRate, ALC_STEREO_SOFT,
                                       ALC_FLOAT_SOFT) != ALC_TRUE) {
        return Failure::failure("OpenAL's loopback output cannot render stereo float frames");
    }
    std::vector<ALCint> attributes{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                   ALC_FLOAT_SOFT,           ALC_FREQUENCY,   sampleRate};
    // Head-related filtering would make the channels depend on the library's data files;
    // plain panning keeps what is rendered predictable.
    if (alcIsExtensionPresent(state->device, "ALC_SOFT_HRTF") == ALC_TRUE) {
        attributes.push_back(ALC_HRTF_SOFT);
        attributes.push_back(ALC_FALSE);
    }
    // The 0 ends the list of name and value pairs, so it must follow the optional HRTF pair.
    attributes.push_back(0);
    state->context = alcCreateContext(state->device, attributes.data());
    if (state->context == nullptr) {
        return Failure::failure("OpenAL could not make a context on its loopback output: " +
                                alcErrorText(state->device));
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(state)));
}

// The distance model belongs to the context, so the context is selected first. With the reference
// distance of 1 m and OpenAL's default rolloff of 1, a mono voice 3 m away plays at 1 / (1 + (3 -
// 1)), a third of its gain.
OpenAlDevice::OpenAlDevice(std::unique_ptr<State> state) : state_(std::move(state)) {
    state_->makeCurrent();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

OpenAlDevice::~OpenAlDevice() = default;

// A voice that gets no buffer or no source is counted and forgotten, so later calls with its id
// find nothing and return.
void OpenAlDevice::startVoice(const VoiceStart& start) {
    assert(start.clip && "a voice needs a clip");
    assert(!state_->voices.contains(start.voice) && "a voice starts once");
    state_->makeCurrent();
    const ALuint buffer = state_->bufferFor(start.clip);
    ALuint source = 0;
    alGetError();
    if (buffer != 0)
        alGenSources(1, &source);
    if (buffer == 0 || alGetError() != AL_NO_ERROR) {
        ++state_->dropped;
        return;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    // Entered before the next two calls because both look the voice up by id; playing comes last
    // so that the first samples already have their place and gain.
    state_->voices.emplace(start.voice, State::Voice{source, start.clip});
    moveVoice(start.voice, start.position);
    setVoiceGain(start.voice, start.gain);
    alSourcePlay(source);
}

void OpenAlDevice::stopVoice(VoiceId voice, double) {
    auto found = state_->voices.find(voice);
    if (found == state_->voices.end())
        return;  // never started: dropped
    state_->makeCurrent();
    // The source goes while its entry still names it. Erasing then drops the voice's hold on the
    // clip, whose buffer, if nothing else holds the clip, is freed by the next startVoice().
    State::release(found->second.source);
    state_->voices.erase(found);
}

void OpenAlDevice::moveVoice(VoiceId voice, Vec3 position) {
    if (State::Voice* playing = state_->find(voice)) {
        state_->makeCurrent();
        ALfloat at[3];
        toOpenAl(position, at);
        alSourcefv(playing->source, AL_POSITION, at);
    }
}

void OpenAlDevice::setVoiceGain(VoiceId voice, float gain) {
    if (State::Voice* playing = state_->find(voice)) {
        state_->makeCurrent();
        // Negative, infinite and NaN gains all become silence. A gain of 2 lifts the source's
        // ceiling to 2, while 0.3 leaves it at 1.
        const float kept = gain > 0.0f && std::isfinite(gain) ? gain : 0.0f;
        // A one-shot's volume scale may ask for more than full volume.
        alSourcef(playing->source, AL_MAX_GAIN, std::max(1.0f, kept));
        alSourcef(playing->source, AL_GAIN, kept);
    }
}

void OpenAlDevice::setListener(Vec3 position, Rotation orientation) {
    state_->makeCurrent();
    ALfloat at[3];
    toOpenAl(position, at);
    alListenerfv(AL_POSITION, at);
    // OpenAL takes the forward vector and then the up vector in one array. An unturned listener's
    // forward (0, 0, 1) becomes (0, 0, -1).
    ALfloat axes[6];
    toOpenAl(orientation.forward(), axes);
    toOpenAl(orientation.up(), axes + 3);
    alListenerfv(AL_ORIENTATION, axes);
}

void OpenAlDevice::setMasterGain(float gain) {
    state_->makeCurrent();
    // The finite test comes first because std::clamp would pass NaN through and turn infinity into
    // full volume.
    alListenerf(AL_GAIN, std::clamp(std::isfinite(gain) ? gain : 0.0f, 0.0f, 1.0f));
}

void OpenAlDevice::setPaused(bool paused) {
    state_->makeCurrent();
    for (auto& [id, voice] : state_->voices) {
        // Starts as stopped so that a failed query leaves the voice alone.
        ALint playing = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &playing);
        // Only what was sounding is held, so that resuming does not replay finished voices.
        if (paused && playing == AL_PLAYING)
            alSourcePause(voice.source);
        else if (!paused && playing == AL_PAUSED)
            alSourcePlay(voice.source);
    }
}

void OpenAlDevice::render(std::span<float> interleaved) {
    assert(state_->loopback && "only a loopback output renders into memory");
    state_->makeCurrent();
    alcRenderSamplesSOFT(state_->device, interleaved.data(),
                         static_cast<ALCsizei>(interleaved.size() / 2));
}

bool OpenAlDevice::isLoopback() const {
    return state_->loopback;
}

std::string OpenAlDevice::outputName() const {
    const ALCchar* name = alcGetString(state_->device, ALC_DEVICE_SPECIFIER);
    return name != nullptr ? name : "";
}

std::size_t OpenAlDevice::uploadedClipCount() const {
    // Buffers of released clips are dropped only when a voice starts, so until then they still
    // count here.
    return state_->uploads.size();
}

std::size_t OpenAlDevice::voiceCount() const {
    return state_->voices.size();
}

std::size_t OpenAlDevice::droppedVoiceCount() const {
    return state_->dropped;
}

}  // namespace engine
