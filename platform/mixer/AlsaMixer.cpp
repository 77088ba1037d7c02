/*
 * Offers the sound cards as mixer devices through ALSA's control and simple mixer interfaces.
 * AlsaMixerSystem identifies a card by its place in cardNumbers, not by its ALSA number; the list
 * is read again on each call, so an identifier holds only as long as the cards and the default
 * stay the same. To open a device, CardMixer loads the card and describes its elements,
 * buildAlsaLayout arranges them, and AlsaElementAccess serves the resulting ElementMixerDevice.
 * The description and the access both follow the order of CardMixer's elems, which is what makes
 * element numbers agree.
 */
#include "platform/mixer/AlsaMixer.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/mixer/AlsaLayout.h"

namespace platform::mixer {

namespace {

// Card 1 becomes "hw:1", the ALSA name that addresses the card directly.
std::string cardName(int card) {
    return "hw:" + std::to_string(card);
}

// The card numbers, the default card first. No card: empty, and nothing else is asked of ALSA.
std::vector<int> cardNumbers() {
    std::vector<int> cards;
    // snd_card_next takes -1 to mean "before the first card" and sets -1 again after the last,
    // which ends the loop.
    for (int card = -1; snd_card_next(&card) == 0 && card >= 0;) cards.push_back(card);
    // With fewer than two cards there is nothing to reorder, so the default device need not be
    // opened.
    if (cards.size() < 2) return cards;

    snd_ctl_t* ctl = nullptr;
    // If the default cannot be opened, the cards stay in ALSA's numeric order.
    if (snd_ctl_open(&ctl, "default", 0) < 0) return cards;
    snd_ctl_card_info_t* info = nullptr;
    // This memory is on the stack and goes away when the function returns, so it is not freed.
    snd_ctl_card_info_alloca(&info);
    if (snd_ctl_card_info(ctl, info) == 0) {
        const auto found = std::find(cards.begin(), cards.end(), snd_ctl_card_info_get_card(info));
        // Moves only the default card and keeps the others in order: 0, 1, 2 with default 2
        // becomes 2, 0, 1.
        if (found != cards.end()) std::rotate(cards.begin(), found, found + 1);
    }
    snd_ctl_close(ctl);
    return cards;
}

// Whether the card's PCM device `device` has a stream in the given direction.
bool hasStream(snd_ctl_t* ctl, int device, snd_pcm_stream_t stream) {
    snd_pcm_info_t* info = nullptr;
    snd_pcm_info_alloca(&info);
    // Device, subdevice and stream are the question put to the card; the call below fails when it
    // has no such stream.
    snd_pcm_info_set_device(info, static_cast<unsigned>(device));
    snd_pcm_info_set_subdevice(info, 0);
    snd_pcm_info_set_stream(info, stream);
    return snd_ctl_pcm_info(ctl, info) == 0;
}

// The place in `cards` of the card that holds wave device `object` of the given direction,
// counting the cards' devices in order.
MixerResult waveDeviceCard(const std::vector<int>& cards, uint32_t object, snd_pcm_stream_t stream,
                           uint32_t& id) {
    // Counts across cards and is not reset for the next one, since wave devices are numbered in
    // one sequence.
    uint32_t seen = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        snd_ctl_t* ctl = nullptr;
        // A card that cannot be opened is passed over, and its devices do not count.
        if (snd_ctl_open(&ctl, cardName(cards[i]).c_str(), 0) < 0) continue;
        bool found = false;
        for (int device = -1;
             !found && snd_ctl_pcm_next_device(ctl, &device) == 0 && device >= 0;) {
            // The count goes up only for devices that have the stream. With two playback devices
            // on the first card and one on the second, object 2 passes 0 and 1 and is found on the
            // second card.
            if (hasStream(ctl, device, stream) && seen++ == object) found = true;
        }
        snd_ctl_close(ctl);
        if (found) {
            // The result is the place in `cards`, the same numbering that open and devCaps take.
            id = static_cast<uint32_t>(i);
            return kOk;
        }
    }
    return kBadDeviceId;
}

// An open simple mixer of one card with its elements in a fixed order.
struct CardMixer {
    snd_mixer_t* mixer = nullptr;
    // These pointers belong to the mixer and are valid only until it is closed.
    std::vector<snd_mixer_elem_t*> elems;

    CardMixer() = default;
    // A copy would close the same mixer handle a second time.
    CardMixer(const CardMixer&) = delete;
    CardMixer& operator=(const CardMixer&) = delete;
    ~CardMixer() {
        // Also covers an open that failed halfway, after the handle was created but before the
        // elements were loaded.
        if (mixer != nullptr) snd_mixer_close(mixer);
    }

    MixerResult open(int card) {
        if (snd_mixer_open(&mixer, 0) < 0) return kNoMemory;
        // The order matters: the card is attached, the simple element class registered, and only
        // then does loading create the elements walked below.
        if (snd_mixer_attach(mixer, cardName(card).c_str()) < 0 ||
            snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 || snd_mixer_load(mixer) < 0) {
            return kNoDriver;
        }
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer); e != nullptr;
             e = snd_mixer_elem_next(e)) {
            // Inactive elements are left out, so an element number is a position in elems and not
            // in ALSA's own list.
            if (snd_mixer_selem_is_active(e)) elems.push_back(e);
        }
        return kOk;
    }

    // Gives one entry for each of elems in the same order, so entry n describes elems[n].
    std::vector<AlsaElement> describe() const {
        std::vector<AlsaElement> result;
        for (snd_mixer_elem_t* e : elems) {
            AlsaElement element;
            element.name = snd_mixer_selem_get_name(e);
            // A second element of one name ("Mic" 1) keeps its number in the line name.
            if (unsigned index = snd_mixer_selem_get_index(e); index > 0) {
                // The number becomes a separate word, so "Mic 1" is still recognised as a
                // microphone by componentTypeForName.
                element.name.append(" ").append(std::to_string(index));
            }
            element.playbackVolume = snd_mixer_selem_has_playback_volume(e) != 0;
            element.playbackSwitch = snd_mixer_selem_has_playback_switch(e) != 0;
            element.captureVolume = snd_mixer_selem_has_capture_volume(e) != 0;
            element.captureSwitch = snd_mixer_selem_has_capture_switch(e) != 0;
            // An element without a volume keeps the range 0..0, and its limits are not asked for.
            if (element.playbackVolume) {
                snd_mixer_selem_get_playback_volume_range(e, &element.playbackMin,
                                                          &element.playbackMax);
            }
            if (element.captureVolume) {
                snd_mixer_selem_get_capture_volume_range(e, &element.captureMin,
                                                         &element.captureMax);
            }
            if (snd_mixer_selem_is_enum_capture(e) != 0) {
                const int items = snd_mixer_selem_get_enum_items(e);
                for (int i = 0; i < items; ++i) {
                    char text[64] = {};
                    snd_mixer_selem_get_enum_item_name(e, static_cast<unsigned>(i), sizeof text,
                                                       text);
                    // An entry is added for each index, whatever the name lookup returned, so the
                    // position in captureItems stays equal to ALSA's item index.
                    element.captureItems.emplace_back(text);
                }
            }
            result.push_back(std::move(element));
        }
        return result;
    }
};

// Carries out element reads and writes on an open card. It owns the CardMixer, so the mixer and
// its element pointers live as long as the device that holds this object.
class AlsaElementAccess : public ElementAccess {
public:
    explicit AlsaElementAccess(std::unique_ptr<CardMixer> card) : card_(std::move(card)) {}

    // Handling the pending events brings ALSA's stored element values up to date. The result is a
    // count of events, so only a negative one is an error.
    bool refresh() override { return snd_mixer_handle_events(card_->mixer) >= 0; }

    bool volume(size_t element, Direction direction, long& value) override {
        snd_mixer_elem_t* e = card_->elems[element];
        // The front left channel stands for the whole element; ALSA uses the same channel number
        // for mono.
        return (direction == Direction::Playback
                    ? snd_mixer_selem_get_playback_volume(e, SND_MIXER_SCHN_FRONT_LEFT, &value)
                    : snd_mixer_selem_get_capture_volume(e, SND_MIXER_SCHN_FRONT_LEFT, &value)) ==
               0;
    }

    bool setVolume(size_t element, Direction direction, long value) override {
        snd_mixer_elem_t* e = card_->elems[element];
        return (direction == Direction::Playback
                    ? snd_mixer_selem_set_playback_volume_all(e, value)
                    : snd_mixer_selem_set_capture_volume_all(e, value)) == 0;
    }

    bool switchOn(size_t element, Direction direction, bool& on) override {
        snd_mixer_elem_t* e = card_->elems[element];
        int value = 0;
        const int r =
            direction == Direction::Playback
                ? snd_mixer_selem_get_playback_switch(e, SND_MIXER_SCHN_FRONT_LEFT, &value)
                : snd_mixer_selem_get_capture_switch(e, SND_MIXER_SCHN_FRONT_LEFT, &value);
        // Assigned even when the call failed, so the caller has to check the result before using
        // it.
        on = value != 0;
        return r == 0;
    }

    bool setSwitch(size_t element, Direction direction, bool on) override {
        snd_mixer_elem_t* e = card_->elems[element];
        return (direction == Direction::Playback
                    ? snd_mixer_selem_set_playback_switch_all(e, on)
                    : snd_mixer_selem_set_capture_switch_all(e, on)) == 0;
    }

    bool item(size_t element, unsigned& index) override {
        return snd_mixer_selem_get_enum_item(card_->elems[element], SND_MIXER_SCHN_FRONT_LEFT,
                                             &index) == 0;
    }

    bool setItem(size_t element, unsigned index) override {
        snd_mixer_elem_t* e = card_->elems[element];
        // Success depends on this first channel alone.
        if (snd_mixer_selem_set_enum_item(e, SND_MIXER_SCHN_FRONT_LEFT, index) != 0) return false;
        // The other channels follow where the element has them; a mono element ends here.
        for (int ch = SND_MIXER_SCHN_FRONT_LEFT + 1; ch <= SND_MIXER_SCHN_LAST; ++ch) {
            if (snd_mixer_selem_set_enum_item(e, static_cast<snd_mixer_selem_channel_id_t>(ch),
                                              index) != 0)
                break;
        }
        return true;
    }

private:
    std::unique_ptr<CardMixer> card_;
};

// Keeps no state of its own: each request lists the cards again and, where needed, opens the card
// anew.
class AlsaMixerSystem : public MixerSystem {
public:
    uint32_t deviceCount() override { return static_cast<uint32_t>(cardNumbers().size()); }

    MixerResult mixerId(uint32_t object, uint32_t kind, uint32_t& id) override {
        const std::vector<int> cards = cardNumbers();
        switch (kind) {
        case kObjectMixer:
            // A mixer object is already a place in the list, so it only needs a range check.
            if (object >= cards.size()) return kBadDeviceId;
            id = object;
            return kOk;
        case kObjectWaveOut:
            return waveDeviceCard(cards, object, SND_PCM_STREAM_PLAYBACK, id);
        case kObjectWaveIn:
            return waveDeviceCard(cards, object, SND_PCM_STREAM_CAPTURE, id);
        case kObjectHMixer:
        case kObjectHWaveOut:
        case kObjectHWaveIn:
            // Only device numbers are resolved here; objects given by handle are refused.
            return kInvalidHandle;
        default:
            return kInvalidFlag;
        }
    }

    MixerResult devCaps(uint32_t id, MixerCaps& caps) override {
        const std::vector<int> cards = cardNumbers();
        if (id >= cards.size()) return kBadDeviceId;
        CardMixer card;
        if (MixerResult r = card.open(cards[id]); r != kOk) return r;
        caps = MixerCaps{};
        // The number of destinations is known only from a full layout, so one is built and
        // dropped; the card is closed again on return.
        caps.destinations = buildAlsaLayout(card.describe()).table.destinationCount();
        char* name = nullptr;
        if (snd_card_get_name(cards[id], &name) == 0 && name != nullptr) {
            caps.productName = name;
            // ALSA allocates the name and leaves it to the caller to free. Without a name the call
            // still succeeds, and productName keeps its default.
            std::free(name);
        }
        return kOk;
    }

    MixerResult open(uint32_t id, std::unique_ptr<MixerDevice>& device) override {
        const std::vector<int> cards = cardNumbers();
        if (id >= cards.size()) return kBadDeviceId;
        auto card = std::make_unique<CardMixer>();
        if (MixerResult r = card->open(cards[id]); r != kOk) return r;
        // The description must be taken before the next statement, which moves the card into the
        // access object.
        AlsaLayout layout = buildAlsaLayout(card->describe());
        device = std::make_unique<ElementMixerDevice>(
            std::move(layout), std::make_unique<AlsaElementAccess>(std::move(card)));
        return kOk;
    }
};

}  // namespace

// The system is created on the first call and shared by later ones; initialisation of a local
// static is thread-safe.
std::shared_ptr<MixerSystem> alsaMixerSystem() {
    static const auto system = std::make_shared<AlsaMixerSystem>();
    return system;
}

}  // namespace platform::mixer
