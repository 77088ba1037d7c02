#pragma once
// The boundary of libWavelume.so: what a host needs to load the waveform control, create it on a
// parent widget, call its members by id, persist it in a property bag and hear from it.
//
// The library exports four C entry points. Everything they hand out is an abstract C++ interface
// built with the same compiler and the same Qt, reference counted; no exception crosses the
// boundary: every call reports a result code, and a failed member call an error number and text.
// Every call comes from the host's GUI thread.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "runtime/MessageHost.h"
#include "runtime/Variant.h"

class QWidget;

namespace wavelume {

struct Guid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
    friend bool operator==(const Guid&, const Guid&) = default;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in capitals.
inline std::string guidText(const Guid& g) {
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2, g.data3,
                  g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
    return text;
}

inline constexpr Guid kLibraryId{0x5E1A29C9, 0xFA66, 0x11D7, {0xB8, 0x10, 0xBC, 0x30, 0x37, 0x7B, 0x6D, 0x0D}};
inline constexpr Guid kClassId{0xE8E343D5, 0xDDD2, 0x4B62, {0xBC, 0xE7, 0xCC, 0xB6, 0xBD, 0x51, 0x4C, 0xC4}};
inline constexpr Guid kInterfaceId{0xF17936A2, 0x5D6B, 0x43C2, {0xBA, 0x16, 0xBE, 0x1B, 0xA7, 0xB0, 0x1C, 0xF6}};
inline constexpr Guid kEventInterfaceId{0x13DFAA9C, 0xA87A, 0x4E20, {0xA6, 0xE9, 0x2F, 0x3C, 0x87, 0x46, 0x9E, 0x1B}};
inline constexpr Guid kTimeCountId{0xC8C41921, 0x2EFD, 0x4B73, {0x8C, 0x88, 0x4D, 0xE1, 0x58, 0x2D, 0x80, 0x2D}};
inline constexpr const char* kProgId = "Wavelume.WavelumeCtl";
inline constexpr int32_t kCreatArrEventId = 1;  // the one event; never raised

// Result codes (32-bit failure codes read as signed values).
using Result = int32_t;
inline constexpr Result kOk = 0;
inline constexpr Result kFalse = 1;
inline constexpr Result kNoInterface = static_cast<int32_t>(0x80004002);
inline constexpr Result kFail = static_cast<int32_t>(0x80004005);
inline constexpr Result kClassNotAvailable = static_cast<int32_t>(0x80040111);
inline constexpr Result kMemberNotFound = static_cast<int32_t>(0x80020003);  // error 438
inline constexpr Result kBadParamCount = static_cast<int32_t>(0x8002000E);   // error 450
inline constexpr Result kException = static_cast<int32_t>(0x80020009);       // the member raised an error

// Member ids of the control's default interface.
enum MemberId : int32_t {
    IdChannelType = 0x68030000,
    IdPlaingTime = 0x68030001,
    IdChannels = 0x68030002,
    IdBitsPerSample = 0x68030003,
    IdSamplesPerSec = 0x68030004,
    IdCursorWidth = 0x68030005,
    IdCursorCollor = 0x68030006,
    IdCursorVisible = 0x68030007,
    IdPositionCursor = 0x68030008,
    IdClosePlay = 0x68030009,
    IdPause = 0x6803000A,
    IdStartPlayNumberPerSample = 0x6803000B,
    IdStartPlayPosition = 0x6803000C,
    IdStartPlay = 0x6803000D,
    IdMediaTimeLength = 0x6803000E,
    IdSizeOfFile = 0x6803000F,
    IdSamplesAmount = 0x68030010,
    IdNumberPerSample = 0x68030011,
    IdPosition = 0x68030012,
    IdTimePosition = 0x68030013,
    IdIntervalDisplay = 0x68030014,
    IdFileName = 0x68030015,
    IdLineSeparatorVisible = 0x68030016,
    IdLineSeparatorWidth = 0x68030017,
    IdLineSeparatorCollor = 0x68030018,
    IdTrackRightCaption = 0x68030019,
    IdTrackLeftCaption = 0x6803001A,
    IdTrackRightCaptionCollor = 0x6803001B,
    IdTrackLeftCaptionCollor = 0x6803001C,
    IdTrackRightVisible = 0x6803001D,
    IdTrackLeftVisible = 0x6803001E,
    IdTrackRightCollor = 0x6803001F,
    IdTrackLeftCollor = 0x68030020,
    IdBackCollor = 0x68030021,
    IdSetupPlayDat = 0x60030025,
    IdSetup = 0x6003002C,
    IdPlayLine = 0x60030031,
    IdPlayLine1 = 0x60030032,
    IdWaveBalance = 0x60030033,
    IdWaveVolume = 0x60030034,
};

enum InvokeKind : uint16_t { kMethod = 1, kPropertyGet = 2, kPropertyPut = 4 };

// What a failed call reports: the run-time error number (5 invalid argument, 6 overflow,
// 9 subscript, 11 division by zero, 13 type mismatch, 438 no such member, 450 wrong number of
// arguments, a sound error number ...) and its text.
struct ErrorInfo {
    int32_t number = 0;
    std::string source;
    std::string description;
};

// The record that PlaingTime returns, as an object in the value.
struct TimeCount : runtime::Object {
    std::string Elapsed;
    std::string Remainig;
};

// Kinds a member's value or argument has, as the type information reports them.
enum class ValueKind : uint8_t { None, Boolean, Integer, Long, Double, Text, TimeCount, Variant };

enum class MemberKind : uint8_t { Property, ReadOnlyProperty, Method };

struct MemberInfo {
    const char* name;
    int32_t id;
    MemberKind kind;
    ValueKind type;  // a property's type, a method's result
    uint8_t paramCount;
    ValueKind params[4];
};

// One field of a record.
struct FieldInfo {
    const char* name;
    ValueKind type;
};

enum class TypeKind : uint8_t { Class, Interface, EventInterface, Record };

// One type of the type library: the control class (whose interfaces are the library's interface
// types), an interface with its members in order, or a record with its fields in order.
struct TypeInfo {
    const char* name;
    Guid id;
    TypeKind kind;
    std::span<const MemberInfo> members;
    std::span<const FieldInfo> fields;
};

struct TypeLibraryInfo {
    const char* name;
    Guid id;
    std::span<const TypeInfo> types;
};

// The host's bag of persisted properties. A write whose value equals `writeDefault` stores
// nothing (the key is absent afterwards); a read of an absent key leaves `value` holding the
// read default the caller put in it. Failures throw runtime::Error.
class PropertyBag {
public:
    virtual ~PropertyBag() = default;
    virtual void read(const std::string& key, runtime::Variant& value) = 0;
    virtual void write(const std::string& key, const runtime::Variant& value, const runtime::Variant& writeDefault) = 0;
};

// What the control asks of its host.
class Site {
public:
    virtual ~Site() = default;
    // A persisted property changed; named by its bag key.
    virtual void propertyChanged(std::string_view key) = 0;
    // Shows one of the control's message boxes.
    virtual runtime::MsgAnswer showMessage(const runtime::Message& message) = 0;
};

// One control: its default dispatch interface, its persistence and its widget.
class Control {
public:
    virtual void addRef() = 0;
    virtual void release() = 0;

    // The member id of a name (any letter case), or 0 when there is none.
    virtual int32_t idOfName(std::string_view name) = 0;
    // The type information: the members in interface order.
    virtual const MemberInfo* members(size_t& count) = 0;
    // The whole type library: the control class, its default interface (the members above), its
    // event interface and the record that PlaingTime returns.
    virtual const TypeLibraryInfo& typeLibrary() = 0;

    // Calls a member. `args` are the arguments in order, all by reference: an argument whose
    // kind equals the parameter's gets the member's changes written back. `result` may be null.
    virtual Result invoke(int32_t memberId, InvokeKind kind, runtime::Variant* args, size_t argCount,
                          runtime::Variant* result, ErrorInfo* error) = 0;

    // Persistence: a new control, a control loaded from a bag, a control saved into one.
    virtual Result initNew() = 0;
    virtual Result load(PropertyBag& bag, ErrorInfo* error) = 0;
    virtual Result save(PropertyBag& bag, ErrorInfo* error) = 0;

    // The control's widget, a child of the parent it was created on; the host sizes it.
    virtual QWidget* widget() = 0;

    // Replaces the site; null when the host lets go, so that a call still running on the
    // control (PlayLine) no longer reaches it.
    virtual void setSite(Site* site) = 0;

protected:
    ~Control() = default;
};

class ClassFactory {
public:
    virtual void addRef() = 0;
    virtual void release() = 0;
    // A new control on `parent`, reporting to `site` (which must outlive it). The caller owns
    // one reference.
    virtual Result createInstance(Site* site, QWidget* parent, Control** out) = 0;

protected:
    ~ClassFactory() = default;
};

// The four entry points, looked up by name after dlopen.
extern "C" {
using DllGetClassObjectFn = Result (*)(const Guid* classId, const Guid* interfaceId, void** out);
using DllCanUnloadNowFn = Result (*)();
using DllRegisterServerFn = Result (*)();
using DllUnregisterServerFn = Result (*)();
}

// The interface id that DllGetClassObject hands a ClassFactory for.
inline constexpr Guid kClassFactoryId{0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

}  // namespace wavelume
