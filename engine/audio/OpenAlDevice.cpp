/*
 * Plays clips through a pool of OpenAL sources. A source belongs to a playing voice, waits in the
 * free list, or drains: stopVoice frees it at once, while releaseVoice leaves it sounding until
 * takeSource finds it finished. startVoice takes a source, attaches the clip's shared buffer and
 * sends all settings before playing; later updates send only the differences. Voice ids count
 * upwards, so a call with the id of a voice already stopped or released finds nothing and does
 * nothing.
 */
#include "engine/audio/OpenAlDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/PlainPcmWave.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The game's world is left-handed (+x is left when looking along -z); OpenAL's is right-handed.
glm::vec3 toOpenAl(glm::vec3 v) { return {v.x, v.y, -v.z}; }

// OpenAL names are unsigned, but alSourcei takes a signed value.
ALint asAlName(unsigned name) { return static_cast<ALint>(name); }

}  // namespace

// Each failure undoes the steps before it. The distance model belongs to the context, so it can be
// set only once the context is current.
std::unique_ptr<OpenAlDevice> OpenAlDevice::open(AudioBackend backend, std::string& failure) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        failure = "OpenAL Soft could not open its " + std::string(backendName(backend)) + " backend";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        // The error is read while the device is still open, as alcGetError needs it.
        failure = "OpenAL Soft opened a device but could not make a context (error " +
                  std::to_string(alcGetError(device)) + ")";
        // A context may exist that could not be made current, and it has to go before its device
        // is closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // The common engines' logarithmic roll-off: full volume to the minimum distance, then min / distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(backend, device, context));
}

OpenAlDevice::OpenAlDevice(AudioBackend backend, ALCdevice* device, ALCcontext* context)
    : AudioDevice(backend), device_(device), context_(context) {
    // At most MaximumVoices sources are made and each sits in one list at a time, so none of these
    // lists outgrows its reservation.
    voices_.reserve(MaximumVoices);
    freeSources_.reserve(MaximumVoices);
    drainingSources_.reserve(MaximumVoices);
}

std::vector<OpenAlDevice::PlayingVoice>::iterator OpenAlDevice::findVoice(VoiceId voice) {
    return std::find_if(voices_.begin(), voices_.end(), [voice](const PlayingVoice& v) { return v.voice == voice; });
}

// The last entry overwrites this one, so callers must take what they need from the entry first.
void OpenAlDevice::forgetVoice(std::vector<PlayingVoice>::iterator playing) {
    *playing = voices_.back();  // the order does not matter
    voices_.pop_back();
}

// The order matters: OpenAL will not delete a buffer still attached to a source, so the sources
// let go of theirs first, and the context is destroyed before the device is closed.
OpenAlDevice::~OpenAlDevice() {
    std::vector<ALuint> sources;
    for (const PlayingVoice& playing : voices_) sources.push_back(playing.source);
    sources.insert(sources.end(), freeSources_.begin(), freeSources_.end());
    sources.insert(sources.end(), drainingSources_.begin(), drainingSources_.end());
    for (ALuint source : sources) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    if (!sources.empty()) alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
    for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);  // the wave writer finishes its file here
    if (!waveFile_.empty()) {
        if (const std::string problem = rewriteAsPlainPcm(waveFile_); !problem.empty())
            log::error("audio: the recording stays in OpenAL Soft's extensible form: " + problem);
    }
}

void OpenAlDevice::checkErrors(std::string_view what, std::string_view clip) {
    // Reading the error also clears it, so it is read even when a report has already been made.
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR || reportedError_) return;
    reportedError_ = true;  // once is enough to find the cause; every frame would drown the log
    log::error("OpenAL error " + std::to_string(error) + " while " + std::string(what) + " " + std::string(clip));
}

// Buffers are found by the clip's address, so a clip must stay alive and in place for as long as
// the device may play it.
unsigned OpenAlDevice::bufferOf(const AudioClip& clip) {
    if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL wants the size in bytes: 88200 samples of 16 bits make 176400.
    const auto bytes = static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t));
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples().data(), bytes,
                 clip.sampleRate());
    checkErrors("uploading the clip", clip.name());
    buffers_.emplace(&clip, buffer);
    return buffer;
}

// Collects finished sources first, then prefers a free one and makes a new one only when there is
// none. Returns 0 when the pool is used up.
unsigned OpenAlDevice::takeSource() {
    // Released sources come back once their tail has played out.
    std::erase_if(drainingSources_, [this](ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return false;
        alSourceStop(source);
        // Detaching the buffer leaves the source with no clip until startVoice gives it the next
        // one.
        alSourcei(source, AL_BUFFER, 0);
        freeSources_.push_back(source);
        return true;
    });
    if (!freeSources_.empty()) {
        const ALuint source = freeSources_.back();
        freeSources_.pop_back();
        return source;
    }
    if (sourceCount_ < MaximumVoices) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR && source != 0) {
            ++sourceCount_;
            return source;
        }
    }
    // Logged once per device, since a waiting voice may ask again every frame.
    if (!reportedFull_) {
        reportedFull_ = true;
        log::warning("all " + std::to_string(sourceCount_) + " OpenAL voices are busy; further sounds stay silent");
    }
    return 0;
}

AudioDevice::VoiceId OpenAlDevice::startVoice(const AudioClip& clip, const VoiceSettings& settings,
                                              float offsetSeconds) {
    const ALuint source = takeSource();
    if (source == 0) return 0;
    alSourcei(source, AL_BUFFER, asAlName(bufferOf(clip)));
    // Ids begin at 1, which leaves 0 to mean that no voice was started.
    const VoiceId voice = nextVoice_++;
    voices_.push_back({voice, source});
    sendSettings(voices_.back(), settings);
    // The offset is set before playing, so the sound begins there. A looping clip wraps: 5 s into
    // a 2 s clip starts at 1 s.
    if (offsetSeconds > 0.0f) {
        const auto length = static_cast<float>(clip.length());
        alSourcef(source, AL_SEC_OFFSET,
                  settings.loop ? std::fmod(offsetSeconds, length) : std::min(offsetSeconds, length));
    }
    alSourcePlay(source);
    checkErrors("starting the clip", clip.name());
    return voice;
}

void OpenAlDevice::updateVoice(VoiceId voice, const VoiceSettings& settings) {
    const auto it = findVoice(voice);
    if (it == voices_.end()) return;
    sendSettings(*it, settings);
}

// Every voice is updated every frame, and most change nothing, or only their position: each OpenAL call takes
// the context's lock, so only what changed is sent. A source taken for a new voice is given everything, as
// the last voice it played may have left it otherwise.
void OpenAlDevice::sendSettings(PlayingVoice& playing, const VoiceSettings& settings) {
    const ALuint source = playing.source;
    // Until something has been sent, the remembered settings are mere defaults and say nothing
    // about the source's real state.
    const bool all = !playing.sentAny;
    const VoiceSettings& was = playing.sent;
    // OpenAL rejects a negative gain and a pitch of zero or less, hence the floors here and on the
    // next line.
    if (all || settings.gain != was.gain) alSourcef(source, AL_GAIN, std::max(settings.gain, 0.0f));
    if (all || settings.pitch != was.pitch) alSourcef(source, AL_PITCH, std::max(settings.pitch, 0.01f));
    if (all || settings.loop != was.loop) alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    // Changing between flat and positional sends the whole placement again, because the two
    // branches overwrite each other's position and roll-off.
    const bool placing = all || settings.positional != was.positional;
    if (settings.positional) {
        if (placing) {
            alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
            alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
        }
        if (placing || settings.position != was.position) {
            const glm::vec3 p = toOpenAl(settings.position);
            alSource3f(source, AL_POSITION, p.x, p.y, p.z);
        }
        if (placing || settings.minDistance != was.minDistance)
            alSourcef(source, AL_REFERENCE_DISTANCE, std::max(settings.minDistance, 0.001f));
        // The limit depends on both distances, so a change in either sends it again. With a
        // minimum of 10 and a maximum of 5, 10 is sent.
        if (placing || settings.minDistance != was.minDistance || settings.maxDistance != was.maxDistance)
            alSourcef(source, AL_MAX_DISTANCE, std::max(settings.maxDistance, settings.minDistance));
    } else if (placing) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // at the listener, whatever it does
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // Everything is remembered, even a position that was not sent because the voice is flat; the
    // full placement on the next switch makes up for that.
    playing.sent = settings;
    playing.sentAny = true;
}

unsigned OpenAlDevice::sourceOf(VoiceId voice) {
    const auto it = findVoice(voice);
    return it == voices_.end() ? 0 : it->source;
}

// Cuts the sound at once and makes the source ready for the next voice.
void OpenAlDevice::stopVoice(VoiceId voice) {
    const auto it = findVoice(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->source);
    alSourcei(it->source, AL_BUFFER, 0);
    freeSources_.push_back(it->source);
    forgetVoice(it);
}

void OpenAlDevice::releaseVoice(VoiceId voice) {
    const auto it = findVoice(voice);
    if (it == voices_.end()) return;
    // A source left looping would never finish, and so would never return to the pool.
    alSourcei(it->source, AL_LOOPING, AL_FALSE);
    // The buffer stays attached while the tail plays; takeSource detaches it later.
    drainingSources_.push_back(it->source);
    forgetVoice(it);
}

// Directions are mirrored like positions: (1, 2, 3) becomes (1, 2, -3). OpenAL expects the forward
// vector first, then up.
void OpenAlDevice::setListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    const glm::vec3 p = toOpenAl(position);
    const glm::vec3 f = toOpenAl(forward);
    const glm::vec3 u = toOpenAl(up);
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace engine
