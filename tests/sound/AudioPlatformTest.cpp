/*
 * Checks the platform's sound and button parts: clip length read from wave bytes, playback by
 * AudioSource, and listener calls by Button. Playback tests do not wait for a clock: Frame() moves
 * time, and the expected positions correspond to a quarter of a second of real time per frame.
 * Wav(n) supplies a sound of n seconds.
 */
#include <stdexcept>

#include "platform/addressables/RawAsset.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/Button.h"
#include "sound/SoundFixture.h"

using platform::AudioClip;
using platform::AudioSource;
using platform::GameObject;

namespace {

TEST(AudioClip, LengthComesFromTheWaveHeader) {
    EXPECT_FLOAT_EQ(AudioClip(Wav(0.5f)).length(), 0.5f);
    EXPECT_FLOAT_EQ(AudioClip(Wav(0)).length(), 0);
    // A chunk of odd size before the format is skipped with its pad byte.
    std::string wav = Wav(2);
    // Four bytes of tag, a little-endian size of 3, three bytes of data and the pad make 12. The
    // explicit length is needed because the literal contains zero bytes.
    std::string list = std::string("LIST\3\0\0\0abc\0", 12);
    EXPECT_FLOAT_EQ(AudioClip(wav.substr(0, 12) + list + wav.substr(12)).length(), 2);
}

TEST(AudioClip, BytesThatAreNoWaveFileAreRefused) {
    std::string wav = Wav(1);
    // Bytes 0 to 11 are the RIFF header and 12 to 35 the format chunk, 8 bytes of header plus 16
    // of data.
    std::string noFormat = wav.substr(0, 12) + wav.substr(36);  // the data chunk alone
    for (const std::string& bytes : {std::string("not a sound"), std::string(), wav.substr(0, wav.size() - 1),
                                     "RIFX" + wav.substr(4), noFormat})
        EXPECT_THROW(AudioClip{bytes}, std::runtime_error) << bytes.size() << " bytes";
}

struct AudioSourceTest : SoundTest {
    AudioClip clip{Wav(1)};
    AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInRealTimeThenStops) {
    source->Play();
    EXPECT_FALSE(source->isPlaying());  // no clip
    source->set_clip(&clip);
    source->set_pitch(2);
    platform::Time::set_timeScale(0.5f);  // sound follows real time
    source->Play();
    Frame();
    EXPECT_TRUE(source->isPlaying());
    // One frame is 0.25 s, doubled by the pitch to 0.5. Had the time scale counted, this would be
    // 0.25. The next frame reaches the clip's end, which stops the source and rewinds it.
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    Frame();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    platform::Time::set_timeScale(1);
}

TEST_F(AudioSourceTest, LoopsPausesAndRestarts) {
    source->set_clip(&clip);
    source->set_loop(true);
    source->Play();
    Frames(5);
    EXPECT_TRUE(source->isPlaying());
    // Five frames make 1.25 s, which wraps to 0.25 in a clip of 1 s.
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->Pause();
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    Frame();
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ACopyHasTheSettingsButIsSilent) {
    source->set_clip(&clip);
    source->set_volume(1.5f);
    source->set_mute(true);
    source->set_loop(true);
    source->Play();
    auto* copy = platform::Instantiate(source->gameObject())->GetComponent<AudioSource>();
    EXPECT_EQ(copy->clip(), &clip);
    // Volume is limited to 1, so the 1.5 set above does not survive.
    EXPECT_FLOAT_EQ(copy->volume(), 1);
    EXPECT_TRUE(copy->mute());
    EXPECT_TRUE(copy->loop());
    EXPECT_FALSE(copy->isPlaying());
}

TEST_F(AudioSourceTest, AClipUnloadedUnderTheSourceStopsIt) {
    auto temp = std::make_unique<AudioClip>(Wav(1));
    source->set_clip(temp.get());
    source->Play();
    temp.reset();
    Frame();
    EXPECT_FALSE(source->isPlaying());
    // The source reports null instead of a pointer to the destroyed clip.
    EXPECT_EQ(source->clip(), nullptr);
}

TEST(Button, ClickRunsTheListenersOnlyWhenTheButtonCanBeUsed) {
    platform::Engine engine;
    auto* button = GameObject::Create("Button")->AddComponent<platform::Button>();
    std::vector<int> calls;
    int first = button->onClick().AddListener([&] { calls.push_back(1); });
    button->onClick().AddListener([&] {
        calls.push_back(2);
        button->onClick().AddListener([&] { calls.push_back(3); });  // from the next click on
    });
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    button->onClick().RemoveListener(first);
    button->set_interactable(false);
    EXPECT_FALSE(button->Click());
    button->set_interactable(true);
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->Click());
    button->gameObject()->SetActive(true);
    calls.clear();
    EXPECT_TRUE(button->Click());
    // Listener 1 is gone, and 3 was added by the first click. This click adds another 3, which has
    // to wait for the next one.
    EXPECT_EQ(calls, (std::vector<int>{2, 3}));
}

}  // namespace
