/*
 * Describes the control's properties and methods in one table and carries out calls by id against
 * it. Each entry pairs the published description with functions that read, store, set or call the
 * member on a WavelumeCtl. invokeMember finds the entry, checks the argument count, converts the
 * arguments to the declared kinds and then runs the matching function. The type library, name
 * lookup and member list are drawn from the same table, so a new member is added there, and a
 * persisted one also in both bag orders.
 */
#include "wavelume/Members.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <vector>

#include "runtime/Errors.h"
#include "wavelume/WavelumeCtl.h"

namespace wavelume {

using runtime::Variant;

namespace {

constexpr int kNoSuchMember = 438;
constexpr int kWrongArgumentCount = 450;

// True is stored as -1 in a 16-bit integer, the Automation convention, so a Boolean carries the
// same Variant type as an Integer.
Variant toVariant(bool b) { return Variant(static_cast<int16_t>(b ? -1 : 0)); }
Variant toVariant(int16_t v) { return Variant(v); }
Variant toVariant(int32_t v) { return Variant(v); }
Variant toVariant(double v) { return Variant(v); }
Variant toVariant(const std::string& v) { return Variant(v); }

// Any nonzero integer reads as true, not just -1.
void fromVariant(const Variant& v, bool& out) { out = v.toInteger() != 0; }
void fromVariant(const Variant& v, int16_t& out) { out = v.toInteger(); }
void fromVariant(const Variant& v, int32_t& out) { out = v.toLong(); }
void fromVariant(const Variant& v, double& out) { out = v.toDouble(); }
void fromVariant(const Variant& v, std::string& out) { out = v.toText(); }

// The field is a template argument, so each property gets a plain function of its own and no entry
// needs to carry a member pointer.
template <auto Field> Variant getField(WavelumeCtl& c) { return toVariant(c.props().*Field); }
template <auto Field> void storeField(WavelumeCtl& c, const Variant& v) { fromVariant(v, c.props().*Field); }

// The value is stored before the notice goes out, so whoever reacts to it reads the new one. If
// the conversion in store throws, no notice is sent.
void storeAndNotify(WavelumeCtl& c, const Member& m, const Variant& v) {
    m.store(c, v);
    c.notify(m.key);
}

void storeOnly(WavelumeCtl& c, const Member& m, const Variant& v) { m.store(c, v); }

// Copies the parameter kinds into the fixed array in MemberInfo without a bounds check, so the
// list must not be longer than that array.
MemberInfo info(const char* name, int32_t id, MemberKind kind, ValueKind type, std::initializer_list<ValueKind> params = {}) {
    MemberInfo i{name, id, kind, type, static_cast<uint8_t>(params.size()), {}};
    std::copy(params.begin(), params.end(), i.params);
    return i;
}

// A persisted property whose setter stores and notifies.
template <auto Field>
Member persisted(const char* name, int32_t id, ValueKind type, const char* key, Variant init, Variant w, Variant r) {
    Member m;
    m.info = info(name, id, MemberKind::Property, type);
    // The key, not the name, is what notify receives. The two can differ: the property position
    // has the key Position.
    m.key = key;
    m.init = std::move(init);
    m.writeDefault = std::move(w);
    m.readDefault = std::move(r);
    m.get = getField<Field>;
    m.store = storeField<Field>;
    m.put = storeAndNotify;
    return m;
}

// A persisted property with the same value for Init, W and R.
template <auto Field> Member persisted(const char* name, int32_t id, ValueKind type, const char* key, Variant value) {
    return persisted<Field>(name, id, type, key, value, value, value);
}

// A persisted position property whose setter computes the other two of its trio.
template <auto Field>
Member coupled(const char* name, int32_t id, ValueKind type, const char* key, Variant value,
               void (*put)(WavelumeCtl&, const Member&, const Variant&)) {
    // Only put is replaced. store still writes the single field, without recomputing the others or
    // sending a notice.
    Member m = persisted<Field>(name, id, type, key, value);
    m.put = put;
    return m;
}

// No put is set, and invokeMember refuses to set a member of this kind. store is still filled in
// for code that writes the field directly.
template <auto Field> Member readOnly(const char* name, int32_t id, ValueKind type) {
    Member m;
    m.info = info(name, id, MemberKind::ReadOnlyProperty, type);
    m.get = getField<Field>;
    m.store = storeField<Field>;
    return m;
}

// Only call is set; the property functions and the key keep their defaults, so check the kind
// before using them.
Member method(const char* name, int32_t id, ValueKind result, std::initializer_list<ValueKind> params,
              Variant (*call)(WavelumeCtl&, Variant*)) {
    Member m;
    m.info = info(name, id, MemberKind::Method, result, params);
    m.call = call;
    return m;
}

using P = Properties;
using K = ValueKind;

// PlayLine and PlayLine1: the changed decimation goes back into its argument.
template <void (WavelumeCtl::*Play)(const std::string&, double, int32_t, int16_t&)>
Variant playLine(WavelumeCtl& c, Variant* a) {
    // The play method takes the decimation by reference as a 16-bit integer, so it needs a local
    // to change. If playing throws, the argument is not written back.
    int16_t desim = a[3].toInteger();
    (c.*Play)(a[0].text(), a[1].toDouble(), a[2].toLong(), desim);
    a[3] = Variant(desim);
    return Variant();
}

// Builds the table in the order in which the members are published. The ids must be unique, as
// must the names apart from case, because lookup returns the first match.
std::vector<Member> buildTable() {
    std::vector<Member> t;
    t.push_back(persisted<&P::BackCollor>("BackCollor", IdBackCollor, K::Long, "BackCollor", int32_t{0}));
    t.push_back(persisted<&P::TrackLeftCollor>("TrackLeftCollor", IdTrackLeftCollor, K::Long, "TrackLeftCollor", int32_t{0x00FF00}));
    t.push_back(persisted<&P::TrackRightCollor>("TrackRightCollor", IdTrackRightCollor, K::Long, "TrackRightCollor", int32_t{0x0000FF}));
    t.push_back(persisted<&P::TrackLeftVisible>("TrackLeftVisible", IdTrackLeftVisible, K::Boolean, "TrackLeftVisible", toVariant(false)));
    t.push_back(persisted<&P::TrackRightVisible>("TrackRightVisible", IdTrackRightVisible, K::Boolean, "TrackRightVisible", toVariant(false)));
    t.push_back(persisted<&P::TrackLeftCaptionCollor>("TrackLeftCaptionCollor", IdTrackLeftCaptionCollor, K::Long, "TrackLeftCaptionCollor", int32_t{0x00FFFF}));
    t.push_back(persisted<&P::TrackRightCaptionCollor>("TrackRightCaptionCollor", IdTrackRightCaptionCollor, K::Long, "TrackRightCaptionCollor", int32_t{0x00FFFF}));
    t.push_back(persisted<&P::TrackLeftCaption>("TrackLeftCaption", IdTrackLeftCaption, K::Text, "TrackLeftCaption", "Track Left"));
    t.push_back(persisted<&P::TrackRightCaption>("TrackRightCaption", IdTrackRightCaption, K::Text, "TrackRightCaption", "Track Right"));
    t.push_back(persisted<&P::LineSeparatorCollor>("LineSeparatorCollor", IdLineSeparatorCollor, K::Long, "LineSeparatorCollor", int32_t{0xFFFF80}));
    t.push_back(persisted<&P::LineSeparatorWidth>("LineSeparatorWidth", IdLineSeparatorWidth, K::Long, "LineSeparatorWidth", int32_t{1}));
    t.push_back(persisted<&P::LineSeparatorVisible>("LineSeparatorVisible", IdLineSeparatorVisible, K::Boolean, "LineSeparatorVisible", toVariant(true)));
    t.push_back(persisted<&P::FileName>("FileName", IdFileName, K::Text, "FileName", ""));
    t.push_back(persisted<&P::IntervalDisplay>("IntervalDisplay", IdIntervalDisplay, K::Long, "IntervalDisplay", int32_t{50}));
    // For the coupled properties put calls the control's own setter instead of storing the field.
    // The lambda then sends a notice for its own key.
    t.push_back(coupled<&P::TimePosition>("TimePosition", IdTimePosition, K::Double, "TimePosition", 0.0,
        [](WavelumeCtl& c, const Member& m, const Variant& v) { c.setTimePosition(v.toDouble()); c.notify(m.key); }));
    t.push_back(coupled<&P::position>("position", IdPosition, K::Long, "Position", int32_t{0},
        [](WavelumeCtl& c, const Member& m, const Variant& v) { c.setPosition(v.toLong()); c.notify(m.key); }));
    t.push_back(coupled<&P::NumberPerSample>("NumberPerSample", IdNumberPerSample, K::Long, "NumberPerSample", int32_t{1},
        [](WavelumeCtl& c, const Member& m, const Variant& v) { c.setNumberPerSample(v.toLong()); c.notify(m.key); }));
    t.push_back(readOnly<&P::SamplesAmount>("SamplesAmount", IdSamplesAmount, K::Long));
    t.push_back(readOnly<&P::SizeOfFile>("SizeOfFile", IdSizeOfFile, K::Long));
    t.push_back(readOnly<&P::MediaTimeLength>("MediaTimeLength", IdMediaTimeLength, K::Double));
    t.push_back(coupled<&P::StartPlay>("StartPlay", IdStartPlay, K::Double, "StartPlay", 0.0,
        [](WavelumeCtl& c, const Member& m, const Variant& v) { c.setStartPlay(v.toDouble()); c.notify(m.key); }));
    t.push_back(coupled<&P::StartPlayPosition>("StartPlayPosition", IdStartPlayPosition, K::Long, "StartPlayPosition", int32_t{0},
        [](WavelumeCtl& c, const Member& m, const Variant& v) { c.setStartPlayPosition(v.toLong()); c.notify(m.key); }));
    t.push_back(coupled<&P::StartPlayNumberPerSample>("StartPlayNumberPerSample", IdStartPlayNumberPerSample, K::Long,
        "StartPlayNumberPerSample", int32_t{1},
        [](WavelumeCtl& c, const Member& m, const Variant& v) { c.setStartPlayNumberPerSample(v.toLong()); c.notify(m.key); }));
    // Pause: true is the write default, false the read default, so a saved true reads back false.
    t.push_back(persisted<&P::Pause>("Pause", IdPause, K::Boolean, "Pause", toVariant(false), toVariant(true), toVariant(false)));
    // ClosePlay: a new control reports itself stopped.
    t.push_back(persisted<&P::ClosePlay>("ClosePlay", IdClosePlay, K::Boolean, "ClosePlay", toVariant(true), toVariant(false), toVariant(false)));
    t.push_back(persisted<&P::PositionCursor>("PositionCursor", IdPositionCursor, K::Long, "PositionCursor", int32_t{0}));
    t.push_back(persisted<&P::CursorVisible>("CursorVisible", IdCursorVisible, K::Boolean, "CursorVisible", toVariant(false)));
    t.push_back(persisted<&P::CursorCollor>("CursorCollor", IdCursorCollor, K::Long, "CursorCollor", int32_t{0xFF80FF}));
    t.push_back(persisted<&P::CursorWidth>("CursorWidth", IdCursorWidth, K::Long, "CursorWidth", int32_t{1}));
    // The sample format: stored without a notice, not persisted.
    for (Member m : {readOnly<&P::SamplesPerSec>("SamplesPerSec", IdSamplesPerSec, K::Long),
                     readOnly<&P::BitsPerSample>("BitsPerSample", IdBitsPerSample, K::Integer),
                     readOnly<&P::Channels>("Channels", IdChannels, K::Integer)}) {
        // These start out as read-only entries and are then opened for writing: the changed kind
        // lets invokeMember accept a put, and put supplies the function it calls.
        m.info.kind = MemberKind::Property;
        m.put = storeOnly;
        t.push_back(m);
    }
    // Counts back from the end: Channels is last, BitsPerSample second to last, SamplesPerSec
    // third to last. These three lines must directly follow the loop, since an entry added between
    // them would receive the wrong starting value.
    t.back().init = int16_t{1};
    t[t.size() - 2].init = int16_t{16};
    t[t.size() - 3].init = int32_t{22050};

    Member playingTime = readOnly<&P::Elapsed>("PlaingTime", IdPlaingTime, K::TimeCount);
    // Replaces the getter for the single field: each read makes a new record with both times
    // copied in, so later playing does not change a record already handed out.
    playingTime.get = [](WavelumeCtl& c) {
        auto record = std::make_shared<TimeCount>();
        record->Elapsed = c.props().Elapsed;
        record->Remainig = c.props().Remainig;
        return Variant(runtime::ObjectRef(std::move(record)));
    };
    // The value is put together from two fields, so there is no single one to store into. Code
    // that walks the table must expect a null here.
    playingTime.store = nullptr;
    t.push_back(playingTime);
    // FileName only gives the template a field to work with. Getter and store are both replaced,
    // so this member never reads the file name.
    Member channelType = readOnly<&P::FileName>("ChannelType", IdChannelType, K::Text);
    channelType.get = [](WavelumeCtl& c) { return Variant(c.ChannelType()); };
    channelType.store = nullptr;
    t.push_back(channelType);

    t.push_back(method("SetupPlayDat", IdSetupPlayDat, K::None, {K::Text}, [](WavelumeCtl& c, Variant* a) {
        c.SetupPlayDat(a[0].text());
        return Variant();
    }));
    t.push_back(method("Setup", IdSetup, K::None, {K::Long, K::Integer, K::Integer, K::Long}, [](WavelumeCtl& c, Variant* a) {
        c.Setup(a[0].toLong(), a[1].toInteger(), a[2].toInteger(), a[3].toLong());
        return Variant();
    }));
    // Both play methods share the list because playLine relies on its order, with the decimation
    // as the fourth argument, index 3.
    const std::initializer_list<ValueKind> playParams{K::Text, K::Double, K::Long, K::Integer};
    t.push_back(method("PlayLine", IdPlayLine, K::Variant, playParams, playLine<&WavelumeCtl::PlayLine>));
    t.push_back(method("PlayLine1", IdPlayLine1, K::Variant, playParams, playLine<&WavelumeCtl::PlayLine1>));
    t.push_back(method("WaveBalance", IdWaveBalance, K::None, {K::Long}, [](WavelumeCtl& c, Variant* a) {
        c.WaveBalance(a[0].toLong());
        return Variant();
    }));
    t.push_back(method("WaveVolume", IdWaveVolume, K::None, {K::Long}, [](WavelumeCtl& c, Variant* a) {
        c.WaveVolume(a[0].toLong());
        return Variant();
    }));
    return t;
}

// Built on first use and never changed afterwards, so references and pointers to its entries stay
// valid.
const std::vector<Member>& table() {
    static const std::vector<Member> t = buildTable();
    return t;
}

// The Variant type that a converted value of this kind has. invokeMember uses it to decide which
// arguments are written back; kinds without one fixed type give Empty.
runtime::VarType naturalType(ValueKind kind) {
    switch (kind) {
    case K::Boolean: case K::Integer: return runtime::VarType::Integer;
    case K::Long: return runtime::VarType::Long;
    case K::Double: return runtime::VarType::Double;
    case K::Text: return runtime::VarType::String;
    default: return runtime::VarType::Empty;
    }
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Comparing the sizes first keeps std::equal from reading past the end of b. The casts are
    // needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

[[noreturn]] void noSuchMember() { throw runtime::Error(kNoSuchMember, "Object doesn't support this property or method"); }

// The count must match exactly; no member has optional arguments.
void checkArgumentCount(size_t given, size_t wanted) {
    if (given != wanted) throw runtime::Error(kWrongArgumentCount, "Wrong number of arguments or invalid property assignment");
}

}  // namespace

std::span<const Member> memberTable() { return table(); }

std::span<const MemberInfo> memberInfos() {
    // Collects the descriptions in a vector of their own because callers want them side by side in
    // memory, while the table mixes them with functions. It is built once, so the span and raw
    // pointers into it stay valid.
    static const std::vector<MemberInfo> infos = [] {
        std::vector<MemberInfo> v;
        for (const Member& m : table()) v.push_back(m.info);
        return v;
    }();
    return infos;
}

const TypeLibraryInfo& typeLibrary() {
    // These arrays are static because the descriptions below refer to them through views, which
    // would dangle if the arrays ended with the call.
    static const MemberInfo events[] = {info("CreatArr", kCreatArrEventId, MemberKind::Method, ValueKind::None)};
    static const FieldInfo timeCount[] = {{"Elapsed", ValueKind::Text}, {"Remainig", ValueKind::Text}};
    static const TypeInfo types[] = {
        {"WavelumeCtl", kClassId, TypeKind::Class, {}, {}},
        {"_WavelumeCtl", kInterfaceId, TypeKind::Interface, memberInfos(), {}},
        {"__WavelumeCtl", kEventInterfaceId, TypeKind::EventInterface, events, {}},
        {"TimeCount", kTimeCountId, TypeKind::Record, {}, timeCount},
    };
    static const TypeLibraryInfo library{"Wavelume", kLibraryId, types};
    return library;
}

// Returns null for an unknown id, and callers must test for it. The entry belongs to the table.
const Member* findMember(int32_t id) {
    for (const Member& m : table())
        if (m.info.id == id) return &m;
    return nullptr;
}

const Member* findMember(std::string_view name) {
    for (const Member& m : table())
        if (equalsIgnoringCase(m.info.name, name)) return &m;
    return nullptr;
}

// Brings a value to the declared kind before a member sees it, so the table's functions need not
// deal with other types. A kind that cannot hold an argument, such as None, is a type mismatch.
Variant convertTo(ValueKind kind, const Variant& value) {
    switch (kind) {
    case K::Boolean:
        // The words True and False are accepted in any case. Other text falls through to the
        // numeric test.
        if (value.isString()) {
            if (equalsIgnoringCase(value.text(), "True")) return toVariant(true);
            if (equalsIgnoringCase(value.text(), "False")) return toVariant(false);
        }
        // Tested as a double so that a fraction such as 0.4 still counts as true instead of being
        // rounded to 0 first.
        return toVariant(value.toDouble() != 0);
    case K::Integer: return Variant(value.toInteger());
    case K::Long: return Variant(value.toLong());
    case K::Double: return Variant(value.toDouble());
    case K::Text: return Variant(value.toText());
    case K::Variant: return value;
    default: throw runtime::Error(runtime::ErrTypeMismatch);
    }
}

// Runs one member by id. kind is a set of flags, so a request for method or property get together
// works for either sort of member. A failure is thrown as a runtime error for the caller to turn
// into a result code.
void invokeMember(WavelumeCtl& control, int32_t id, InvokeKind kind, Variant* args, size_t argCount, Variant* result) {
    const Member* m = findMember(id);
    if (!m) noSuchMember();
    Variant value;
    if (m->info.kind == MemberKind::Method && (kind & kMethod)) {
        checkArgumentCount(argCount, m->info.paramCount);
        // Four is the longest parameter list in the table, that of Setup and the play methods. The
        // count check above keeps the loop inside the array; a longer list needs a larger one.
        std::array<Variant, 4> converted;
        // All arguments are converted before the call, so a bad third argument stops the request
        // before the member has done anything.
        for (size_t i = 0; i < argCount; ++i) converted[i] = convertTo(m->info.params[i], args[i]);
        // The member works on the converted copies. When PlayLine changes the decimation, a caller
        // who passed an Integer gets it back below, while one who passed a Long keeps the old
        // value.
        value = m->call(control, converted.data());
        // By reference: an argument of the parameter's own kind sees the member's changes.
        for (size_t i = 0; i < argCount; ++i)
            if (args[i].type() == naturalType(m->info.params[i])) args[i] = converted[i];
    } else if (m->info.kind != MemberKind::Method && (kind & kPropertyGet)) {
        checkArgumentCount(argCount, 0);
        value = m->get(control);
    } else if (m->info.kind == MemberKind::Property && (kind & kPropertyPut)) {
        checkArgumentCount(argCount, 1);
        // The conversion runs first, so a value of the wrong type leaves the property as it was
        // and sends no notice.
        m->put(control, *m, convertTo(m->info.type, args[0]));
    } else {
        // Reached when the member exists but not for this use, such as setting SizeOfFile or
        // reading a method. The caller sees the same error as for an unknown id.
        noSuchMember();
    }
    // Written only on success; a caller without interest in the value passes null. After a
    // property put the result is an empty Variant.
    if (result) *result = std::move(value);
}

// Differs from bagWriteOrder in one place: NumberPerSample comes before Position here and after it
// there. Keep the two lists apart for that reason. Both name all persisted properties of the
// table, and a new one has to be added to each.
std::span<const int32_t> bagReadOrder() {
    static constexpr int32_t order[] = {
        IdClosePlay, IdBackCollor, IdTrackLeftCollor, IdTrackRightCollor, IdTrackLeftVisible, IdTrackRightVisible,
        IdTrackLeftCaptionCollor, IdTrackRightCaptionCollor, IdTrackLeftCaption, IdTrackRightCaption,
        IdLineSeparatorCollor, IdLineSeparatorWidth, IdLineSeparatorVisible, IdFileName, IdIntervalDisplay,
        IdTimePosition, IdNumberPerSample, IdPosition, IdStartPlay, IdStartPlayPosition, IdStartPlayNumberPerSample,
        IdPause, IdCursorVisible, IdPositionCursor, IdCursorCollor, IdCursorWidth};
    return order;
}

std::span<const int32_t> bagWriteOrder() {
    // Static, because the returned span only points at the array and must outlive the call.
    static constexpr int32_t order[] = {
        IdClosePlay, IdBackCollor, IdTrackLeftCollor, IdTrackRightCollor, IdTrackLeftVisible, IdTrackRightVisible,
        IdTrackLeftCaptionCollor, IdTrackRightCaptionCollor, IdTrackLeftCaption, IdTrackRightCaption,
        IdLineSeparatorCollor, IdLineSeparatorWidth, IdLineSeparatorVisible, IdFileName, IdIntervalDisplay,
        IdTimePosition, IdPosition, IdNumberPerSample, IdStartPlay, IdStartPlayPosition, IdStartPlayNumberPerSample,
        IdPause, IdCursorVisible, IdPositionCursor, IdCursorCollor, IdCursorWidth};
    return order;
}

}  // namespace wavelume
