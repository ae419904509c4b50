// Audio sources over OpenAL Soft's null backend, as headless runs use them: nothing is heard, everything else
// (timing, one-shots, the play record) behaves as in a window run.

#include "AudioTestSupport.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Plays clips on audio sources inside a world and reads back whether they sound, which voices they
// hold, what the system recorded and what was logged. Time moves only through world.frame, so a
// test sets up a source, calls play or playOneShot, and then steps frames to bring a clip to its
// end. The fixture's members depend on their order: the audio system uses the world and the
// device, so it is declared last and destroyed first.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        content.addClip("Quarter", 0.25);
        content.addClip("Half", 0.5);
    }

    AudioSource& makeSource(const std::string& name, const std::string& clip = "Quarter") {
        SceneObject& object = world.createObject(name);
        // The object stays inactive while the component is filled in, so clip and playOnAwake
        // already have their values when the source first becomes active and no play starts by
        // itself.
        object.setActive(false);
        auto* source = object.addComponent<AudioSource>();
        source->clip = clip;
        source->playOnAwake = false;
        object.setActive(true);
        return *source;
    }

    // Runs frames of real time 0.1 s each.
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) world.frame(0.1);
    }

    testing::TempContent content;
    std::unique_ptr<AudioDevice> device = AudioDevice::open(AudioBackend::Null);
    testing::LogCapture log;  // after the device: when another test of the process took OpenAL, it runs silent
    World world{content.dir()};
    AudioSystem audio{world, *device};
};

TEST_F(AudioSourceTest, EveryPlayIsRecordedWithWhatWasPlayed) {
    AudioSource& flat = makeSource("Flat");
    flat.volume = 0.5f;
    flat.loop = true;
    flat.mixerGroup = "Music";
    AudioSource& positional = makeSource("Positional");
    positional.spatialBlend = 1.0f;
    positional.mixerGroup = "SFX";
    // Moves the clock to 0.1 s before the plays, so the time checked in the record below can't be
    // mistaken for a default of zero.
    world.frame(0.1);

    flat.play();
    positional.playOneShot("Half", 0.4f);
    // Both records are there without another frame: they are written by the call itself, in call
    // order. The assertion stops the test before the indexing below if one is absent.
    ASSERT_EQ(audio.history().size(), 2u);
    const PlayRecord& music = audio.history()[0];
    EXPECT_EQ(music.clip, "Quarter");
    EXPECT_EQ(music.object, "/Flat");
    EXPECT_FLOAT_EQ(music.volume, 0.5f);
    EXPECT_FALSE(music.positional);
    EXPECT_FALSE(music.oneShot);
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(music.mixerGroup, "Music");
    EXPECT_NEAR(music.time, 0.1, 1e-9);
    const PlayRecord& effect = audio.history()[1];
    EXPECT_EQ(effect.clip, "Half");
    // The one-shot's own scale of 0.4 shows up in the record, while the flat play above shows its
    // source's volume of 0.5.
    EXPECT_FLOAT_EQ(effect.volume, 0.4f);
    EXPECT_TRUE(effect.positional);
    EXPECT_TRUE(effect.oneShot);
    EXPECT_FALSE(effect.loop);
    EXPECT_EQ(effect.mixerGroup, "SFX");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(AudioSourceTest, APlayLastsTheClipsLengthInRealTime) {
    struct Case {
        const char* name;
        float pitch;
        float timeScale;
        int framesStillPlaying;  // frames of 0.1 s after which the play still sounds; one more ends it
    };
    // The clip lasts 0.25 s divided by the pitch. At pitch 1 it still sounds at 0.2 s and has
    // ended at 0.3 s; at pitch 2 it lasts 0.125 s, so 0.1 s is inside and 0.2 s is past. At pitch
    // 0.5 the fifth frame lands on 0.5 s exactly, which has to count as ended.
    const Case cases[] = {
        {"0.25 s clip", 1.0f, 1.0f, 2},
        {"a pause does not stretch it", 1.0f, 0.0f, 2},
        {"double pitch halves it", 2.0f, 1.0f, 1},
        {"half pitch doubles it", 0.5f, 1.0f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = makeSource(c.name);
        source.pitch = c.pitch;
        world.time().setTimeScale(c.timeScale);
        source.play();
        EXPECT_TRUE(source.isPlaying());
        runFrames(c.framesStillPlaying);
        EXPECT_TRUE(source.isPlaying());
        runFrames(1);
        EXPECT_FALSE(source.isPlaying());
        // The cases share one world, so a time scale left at 0 would carry over into the next one.
        world.time().setTimeScale(1.0f);
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapAndPlayReplacesOnlyThePreviousPlay) {
    AudioSource& source = makeSource("Source", "Half");
    source.playOneShot("Quarter");
    source.playOneShot("Quarter");
    source.play();
    source.play();  // restarts: still one play
    // Two one-shots and one play: the second play() took the place of the first and left the
    // one-shots alone.
    EXPECT_EQ(source.voices().size(), 3u);
    // 0.3 s is past the 0.25 s one-shots but short of the 0.5 s play.
    runFrames(3);   // the one-shots have ended, the play goes on
    EXPECT_EQ(source.voices().size(), 1u);
    EXPECT_TRUE(source.isPlaying());

    // No frame runs during this loop, so no voice ends by time and only the limit can remove one.
    // The extra voice in the count below is the play, which the limit neither counts nor cuts.
    for (std::size_t i = 0; i < AudioSource::MaximumOneShots + 2; ++i) source.playOneShot("Quarter");
    EXPECT_EQ(source.voices().size(), AudioSource::MaximumOneShots + 1);  // the oldest one-shots were cut
    // Stopping ends the one-shots together with the play, hence the empty voice list.
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.voices().empty());
}

TEST_F(AudioSourceTest, ALoopingPlayGoesOnUntilStoppedOrDisabled) {
    AudioSource& source = makeSource("Loop");
    source.loop = true;
    source.play();
    // Three seconds, twelve times the clip's length.
    runFrames(30);
    EXPECT_TRUE(source.isPlaying());
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.loop = false;
    source.playOnAwake = true;
    source.setEnabled(true);  // plays again on enable
    EXPECT_TRUE(source.isPlaying());
    // No frame has run since the play began, so it is the deactivation that ends it and not the
    // clip's length.
    source.object().setActive(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlaysThatCannotHappenAreReportedAndPlayNothing) {
    AudioSource& source = makeSource("Source", "Missing");
    source.play();
    source.playOneShot("Missing");
    // A name that steps out of its folder gets a message of its own, apart from the one for a
    // missing file.
    source.playOneShot("../Quarter");
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log.countContaining("Missing.wav"), 1u);  // once, however often it is asked for
    EXPECT_EQ(log.countContaining("not a valid sound name"), 1u);

    source.clip.clear();
    source.play();  // an empty clip is no fault: nothing to play
    source.setEnabled(false);
    // The one-shot names its own clip, so the source's empty clip plays no part here; being
    // disabled is what prevents the play.
    source.playOneShot("Quarter");
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log.countContaining("cannot play Quarter on the inactive or disabled audio source of /Source"), 1u);
    // Refused plays leave no trace in the record, whichever reason stopped them.
    EXPECT_TRUE(audio.history().empty());
}

TEST_F(AudioSourceTest, AnUnknownMixerGroupIsReportedOnceAndHeardThroughMaster) {
    AudioSource& source = makeSource("Source");
    source.mixerGroup = "Voices";
    source.play();
    source.play();
    EXPECT_EQ(log.countContaining("mixer group \"Voices\""), 1u);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemPlaysAreStillTimedButNotRecorded) {
    // A second world with the same content but no audio system; the fixture's system belongs to
    // the other world and must not pick up this play.
    World silentWorld{content.dir()};
    SceneObject& object = silentWorld.createObject("Lonely");
    auto* source = object.addComponent<AudioSource>();
    source->clip = "Quarter";
    source->play();
    EXPECT_TRUE(source->isPlaying());
    // One long frame is enough: 0.3 s passes the end of the 0.25 s clip.
    silentWorld.frame(0.3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioSystem::of(silentWorld), nullptr);
    EXPECT_EQ(AudioSystem::of(world), &audio);
    EXPECT_TRUE(audio.history().empty());
}

}  // namespace
}  // namespace engine
