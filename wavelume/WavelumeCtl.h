#pragma once
// The waveform display control: its properties and their persistence, the coupled ways of
// stating a position (seconds, bytes, frame number), set-up, balance and volume, and the paged
// playback that draws a WAV file while its player sounds it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QPoint>
#include <QPointer>

#include "platform/audio/EventQueue.h"
#include "runtime/Variant.h"
#include "wavelume/CWavePlayback.h"
#include "wavelume/Surface.h"
#include "wavelume/WavelumeAbi.h"

namespace wavelume {

// Every value a control holds. A control made from a bag is not initialised first, so all
// start at zero; InitProperties gives a new control its defaults.
struct Properties {
    int32_t BackCollor = 0;
    int32_t TrackLeftCollor = 0;
    int32_t TrackRightCollor = 0;
    bool TrackLeftVisible = false;
    bool TrackRightVisible = false;
    int32_t TrackLeftCaptionCollor = 0;
    int32_t TrackRightCaptionCollor = 0;
    std::string TrackLeftCaption;
    std::string TrackRightCaption;
    int32_t LineSeparatorCollor = 0;
    int32_t LineSeparatorWidth = 0;
    bool LineSeparatorVisible = false;
    std::string FileName;
    int32_t IntervalDisplay = 0;
    double TimePosition = 0;
    int32_t position = 0;
    int32_t NumberPerSample = 0;
    int32_t SamplesAmount = 0;
    int32_t SizeOfFile = 0;
    double MediaTimeLength = 0;
    double StartPlay = 0;
    int32_t StartPlayPosition = 0;
    int32_t StartPlayNumberPerSample = 0;
    bool Pause = false;
    bool ClosePlay = false;
    int32_t PositionCursor = 0;
    bool CursorVisible = false;
    int32_t CursorCollor = 0;
    int32_t CursorWidth = 0;
    int32_t SamplesPerSec = 0;
    int16_t BitsPerSample = 0;
    int16_t Channels = 0;
    std::string Elapsed;   // PlaingTime
    std::string Remainig;  // PlaingTime
};

class WavelumeCtl : public platform::audio::EventReceiver {
public:
    // The control's widget is made on `parent`; `site` hears of property changes.
    WavelumeCtl(Site* site, QWidget* parent);
    ~WavelumeCtl() override;
    WavelumeCtl(const WavelumeCtl&) = delete;
    WavelumeCtl& operator=(const WavelumeCtl&) = delete;

    Properties& props() { return p_; }
    const Properties& props() const { return p_; }
    ControlWidget* widget() const { return widget_.data(); }
    CWavePlayback* player() const { return player_.get(); }
    const std::vector<QPoint>& leftPoints() const { return left_; }
    const std::vector<QPoint>& rightPoints() const { return right_; }

    // Tells the site that a persisted property changed.
    void notify(std::string_view key) {
        if (site_) site_->propertyChanged(key);
    }
    // The host that hears of changes; null once it has let go of the control.
    Site* site() const { return site_; }
    void setSite(Site* site) { site_ = site; }

    // The coupled setters: each stores its argument, then the two values that follow from it.
    void setTimePosition(double t);
    void setPosition(int32_t p);
    void setNumberPerSample(int32_t n);
    void setStartPlay(double t);
    void setStartPlayPosition(int32_t p);
    void setStartPlayNumberPerSample(int32_t n);

    std::string ChannelType() const { return p_.Channels == 1 ? "Mono" : "Stereo"; }

    // Persistence.
    void InitProperties();
    void ReadProperties(PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // Methods.
    void SetupPlayDat(const std::string& Nof);
    void Setup(int32_t fs, int16_t bits, int16_t Channels, int32_t SizeOfArr);
    void WaveBalance(int32_t Balance);
    void WaveVolume(int32_t Volume);
    // Plays `Nof` from `StartPlayWave` seconds, drawing pages of `size` ms with one point per
    // `desim` frames (raised to the point cap and written back). Returns at the end of the file,
    // when ClosePlay becomes true, or at once when the file cannot be read or drawn.
    void PlayLine(const std::string& Nof, double StartPlayWave, int32_t size, int16_t& desim);
    void PlayLine1(const std::string& Nof, double StartPlayWave, int32_t size, int16_t& desim);

    // The player's stop notice: the paged playback watches the position itself.
    void DXCallback(int32_t eventId) override;

    // Lets pending window messages and sound events run; with `wait`, waits up to 1 ms for one.
    void pumpMessages(bool wait);

private:
    struct Trio {
        double& time;
        int32_t& bytes;
        int32_t& frame;
    };
    Trio positionTrio() { return {p_.TimePosition, p_.position, p_.NumberPerSample}; }
    Trio startTrio() { return {p_.StartPlay, p_.StartPlayPosition, p_.StartPlayNumberPerSample}; }
    void setTime(Trio trio, double t);
    void setBytes(Trio trio, int32_t p, bool zeroFormatKeepsFrame);
    void setFrame(Trio trio, int32_t n);
    CWavePlayback& ensurePlayer();

    class Playback;
    void playPaged(const std::string& Nof, double StartPlayWave, int32_t size, int16_t& desim, bool extraPoint);

    Site* site_;
    Properties p_;
    QPointer<ControlWidget> widget_;
    std::unique_ptr<CWavePlayback> player_;
    std::vector<QPoint> left_;
    std::vector<QPoint> right_;
    bool playing_ = false;
};

}  // namespace wavelume
