#pragma once
// The main program's run state, shared by the main window, its panels and the run control.
#include <cstdint>
#include <string>

namespace velmora {

struct RunState {
    bool g_bProcessing = false;      // a run goes on (start to stop)
    bool g_bRestart = false;         // the next start keeps "FRecord.dat"
    bool g_bInputReady = false;      // an input source was chosen
    bool g_bPlaying = false;         // the playback panel plays something
    uint8_t g_bOutNotConverted = 0;  // 1: "FOut.dat" of this run is not yet wrapped as a WAV file
    int16_t g_nCDWindowState = 0;    // 1: the CD player's window is raised or not published
    std::string g_szInputWav;        // the accepted input WAV file
    std::string g_szOutputWav;       // the WAV file that play-output plays
    int32_t runRate = 0;             // "Fs" as the last run started with it; 0 before any run

    bool m_bProcessing = false;
    bool m_bPlayingIn = false;
    bool m_bPlayingOut = false;
    bool m_bStopShown = false;
};

// Mouse pointer kinds of the application.
enum class Pointer : int16_t { Default = 0, Hourglass = 11, ArrowHourglass = 13, Custom = 99 };

}  // namespace velmora
