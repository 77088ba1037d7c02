// libWavelume.so as its host sees it: loaded with dlopen from the build tree, asked for its class,
// registered, and called by member id on the offscreen platform with SDL's dummy sound driver.
#include <gtest/gtest.h>


#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/MessageHost.h"
#include "runtime/testing/HangGuard.h"
#include "wavelume/host/WavelumeHost.h"
#include "wavelume/tests/ControlTestKit.h"

namespace wavelume {
namespace {

using runtime::Variant;

// Loads the library on the first call and hands the same instance to every later caller. The sound
// driver is chosen before the load so that it is in place whenever sound starts; the final 0 keeps
// a driver already set in the environment.
std::shared_ptr<host::WavelumeLibrary> library() {
    static const auto lib = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return host::WavelumeLibrary::load(WAVELUME_LIBRARY);
    }();
    return lib;
}

// Gives each test its own container, filled from the stored bag, sized and shown, so that members
// are called on a live control. The helpers below bypass the container's throwing calls and go to
// the control itself, which lets a test look at the raw result and the error record.
class LibraryTest : public testing::Test {
protected:
    LibraryTest() {
        container = std::make_unique<host::WavelumeContainer>(library(), bag);
        container->resize(287, 45);
        container->show();
    }

    // Clears the error record first, so a number read afterwards belongs to this call and not to
    // an earlier one. The arguments are handed over in place, so whatever the control writes back
    // appears in the caller's vector.
    Result invoke(int32_t id, InvokeKind kind, std::vector<Variant>& args, Variant* result = nullptr) {
        error = {};
        return container->control().invoke(id, kind, args.data(), args.size(), result, &error);
    }
    Result put(int32_t id, Variant value) {
        std::vector<Variant> args{std::move(value)};
        return invoke(id, kPropertyPut, args);
    }
    // A failed read marks the test as failed, with the member id in hex, but does not stop it; the
    // caller then gets whatever the call left in the value, normally an empty one.
    Variant get(int32_t id) {
        std::vector<Variant> none;
        Variant v;
        EXPECT_EQ(invoke(id, kPropertyGet, none, &v), kOk) << std::hex << id;
        return v;
    }

    // Declared ahead of the container, so it is built before it and destroyed after it; the
    // container's constructor takes it by reference.
    host::MemoryPropertyBag bag = host::velmoraControlBag();
    std::unique_ptr<host::WavelumeContainer> container;
    ErrorInfo error;
    ::testkit::TempDir dir;
    runtime::RecordingMessageHost messages;
};

TEST(LibraryEntry, GivesItsFactoryOnlyForItsClass) {
    library();
    // RTLD_NOLOAD gives a handle only if the library is already in the process, which is why
    // library() is called first. The entry point is then tested on the same loaded image that the
    // host uses.
    void* handle = dlopen(WAVELUME_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    auto get = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    void* out = nullptr;
    Guid other = kClassId;
    // Changes a single bit in the last byte of the identifier, so a comparison that skipped the
    // tail would accept it by mistake.
    other.data4[7] ^= 1;
    EXPECT_EQ(get(&other, &kClassFactoryId, &out), kClassNotAvailable);
    EXPECT_EQ(out, nullptr);
    // Here the class is right but the interface asked for is not the factory's, so the answer is a
    // different code from the one for an unknown class.
    EXPECT_EQ(get(&kClassId, &kInterfaceId, &out), kNoInterface);
    ASSERT_EQ(get(&kClassId, &kClassFactoryId, &out), kOk);
    // Gives back the reference that the successful request handed out.
    static_cast<ClassFactory*>(out)->release();
    EXPECT_THROW(host::WavelumeLibrary::load(WAVELUME_LIBRARY, other), runtime::Error);
    // Undoes only the count added by the dlopen above; the instance kept by library() still holds
    // the library in memory for the other tests.
    dlclose(handle);
}

TEST(LibraryEntry, RegistersARecordUnderTheDataHome) {
    ::testkit::TempDir home;
    const char* before = std::getenv("XDG_DATA_HOME");
    // The text is copied because a later setenv may invalidate the pointer from getenv. After
    // this, the pointer serves only to tell whether the variable existed.
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", home.root().c_str(), 1);
    const auto record = home.root() / "velmora/components/{E8E343D5-DDD2-4B62-BCE7-CCB6BD514CC4}.record";
    EXPECT_EQ(library()->registerServer(), kOk);
    std::stringstream text;
    text << std::ifstream(record).rdbuf();
    // The newline in the searched text makes the value match up to the end of its line, so a
    // longer value with the same beginning would not pass.
    EXPECT_NE(text.str().find("ProgID=Wavelume.WavelumeCtl\n"), std::string::npos);
    EXPECT_NE(text.str().find("TypeLib={5E1A29C9-FA66-11D7-B810-BC30377B6D0D}\n"), std::string::npos);
    // The record holds the resolved path, so the build path is resolved too; with a symbolic link
    // in it the plain text would differ.
    EXPECT_NE(text.str().find("Library=" + std::filesystem::canonical(WAVELUME_LIBRARY).string() + "\n"), std::string::npos);
    EXPECT_EQ(library()->unregisterServer(), kOk);
    EXPECT_FALSE(std::filesystem::exists(record));
    // A variable that was not set before is removed rather than left empty, so later tests see the
    // environment as it was.
    if (before) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

// Pins the names, spelling included, together with the ids and the order of the member table. A
// host may have stored either the name or the id, so changing one here breaks callers.
TEST_F(LibraryTest, EveryMemberAnswersToItsNameAndId) {
    const std::pair<const char*, int32_t> members[] = {
        {"BackCollor", 0x68030021}, {"TrackLeftCollor", 0x68030020}, {"TrackRightCollor", 0x6803001F},
        {"TrackLeftVisible", 0x6803001E}, {"TrackRightVisible", 0x6803001D}, {"TrackLeftCaptionCollor", 0x6803001C},
        {"TrackRightCaptionCollor", 0x6803001B}, {"TrackLeftCaption", 0x6803001A}, {"TrackRightCaption", 0x68030019},
        {"LineSeparatorCollor", 0x68030018}, {"LineSeparatorWidth", 0x68030017}, {"LineSeparatorVisible", 0x68030016},
        {"FileName", 0x68030015}, {"IntervalDisplay", 0x68030014}, {"TimePosition", 0x68030013},
        {"position", 0x68030012}, {"NumberPerSample", 0x68030011}, {"SamplesAmount", 0x68030010},
        {"SizeOfFile", 0x6803000F}, {"MediaTimeLength", 0x6803000E}, {"StartPlay", 0x6803000D},
        {"StartPlayPosition", 0x6803000C}, {"StartPlayNumberPerSample", 0x6803000B}, {"Pause", 0x6803000A},
        {"ClosePlay", 0x68030009}, {"PositionCursor", 0x68030008}, {"CursorVisible", 0x68030007},
        {"CursorCollor", 0x68030006}, {"CursorWidth", 0x68030005}, {"SamplesPerSec", 0x68030004},
        {"BitsPerSample", 0x68030003}, {"Channels", 0x68030002}, {"PlaingTime", 0x68030001},
        {"ChannelType", 0x68030000}, {"SetupPlayDat", 0x60030025}, {"Setup", 0x6003002C}, {"PlayLine", 0x60030031},
        {"PlayLine1", 0x60030032}, {"WaveBalance", 0x60030033}, {"WaveVolume", 0x60030034},
    };
    size_t count = 0;
    const MemberInfo* infos = container->control().members(count);
    // Stops the test on a mismatch, because the loop indexes both tables with the same count.
    ASSERT_EQ(count, std::size(members));
    for (size_t i = 0; i < count; ++i) {
        EXPECT_STREQ(infos[i].name, members[i].first);
        EXPECT_EQ(infos[i].id, members[i].second) << members[i].first;
        EXPECT_EQ(container->control().idOfName(members[i].first), members[i].second);
    }
    // Lookup by name ignores case, and 0 stands for a name that is not a member: "Volume" is not
    // found although WaveVolume exists.
    EXPECT_EQ(container->control().idOfName("CLOSEPLAY"), 0x68030009);
    EXPECT_EQ(container->control().idOfName("Volume"), 0);
}

// The type library names its four types; the default interface is the member list above, the
// event interface holds CreatArr (id 1, no arguments), the record its two texts.
TEST_F(LibraryTest, TheTypeLibraryDescribesTheClassItsInterfacesAndTheRecord) {
    const TypeLibraryInfo& lib = container->control().typeLibrary();
    EXPECT_STREQ(lib.name, "Wavelume");
    EXPECT_EQ(guidText(lib.id), "{5E1A29C9-FA66-11D7-B810-BC30377B6D0D}");
    const struct {
        const char* name;
        const char* id;
        TypeKind kind;
    } types[] = {
        {"WavelumeCtl", "{E8E343D5-DDD2-4B62-BCE7-CCB6BD514CC4}", TypeKind::Class},
        {"_WavelumeCtl", "{F17936A2-5D6B-43C2-BA16-BE1BA7B01CF6}", TypeKind::Interface},
        {"__WavelumeCtl", "{13DFAA9C-A87A-4E20-A6E9-2F3C87469E1B}", TypeKind::EventInterface},
        {"TimeCount", "{C8C41921-2EFD-4B73-8C88-4DE1582D802D}", TypeKind::Record},
    };
    ASSERT_EQ(lib.types.size(), std::size(types));
    for (size_t i = 0; i < std::size(types); ++i) {
        EXPECT_STREQ(lib.types[i].name, types[i].name);
        EXPECT_EQ(guidText(lib.types[i].id), types[i].id) << types[i].name;
        EXPECT_EQ(lib.types[i].kind, types[i].kind) << types[i].name;
    }
    size_t count = 0;
    const MemberInfo* members = container->control().members(count);
    // Compares addresses, not contents: the type library must refer to the same member table that
    // members() returns, so the two cannot drift apart.
    EXPECT_EQ(lib.types[1].members.data(), members);
    EXPECT_EQ(lib.types[1].members.size(), count);

    const auto& events = lib.types[2].members;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_STREQ(events[0].name, "CreatArr");
    EXPECT_EQ(events[0].id, 1);
    EXPECT_EQ(events[0].kind, MemberKind::Method);
    EXPECT_EQ(events[0].paramCount, 0);

    const auto& fields = lib.types[3].fields;
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_STREQ(fields[0].name, "Elapsed");
    EXPECT_STREQ(fields[1].name, "Remainig");
    EXPECT_EQ(fields[0].type, ValueKind::Text);
    EXPECT_EQ(fields[1].type, ValueKind::Text);
}

// Walks the control's own member table, so a newly added property is tested without a change here.
// Methods are skipped, read-only properties must refuse a put, and the others must return what was
// put.
TEST_F(LibraryTest, EveryPropertyReadsAndEveryWritableOneKeepsWhatIsPut) {
    size_t count = 0;
    const MemberInfo* infos = container->control().members(count);
    for (size_t i = 0; i < count; ++i) {
        const MemberInfo& m = infos[i];
        if (m.kind == MemberKind::Method) continue;
        const Variant before = get(m.id);
        // Kinds not named in this chain, Boolean among them, are expected to read as a 16-bit
        // Integer.
        const runtime::VarType expected = m.type == ValueKind::Long ? runtime::VarType::Long
                                          : m.type == ValueKind::Double ? runtime::VarType::Double
                                          : m.type == ValueKind::Text ? runtime::VarType::String
                                          : m.type == ValueKind::TimeCount ? runtime::VarType::Object
                                                                          : runtime::VarType::Integer;
        EXPECT_EQ(before.type(), expected) << m.name;
        if (m.kind == MemberKind::ReadOnlyProperty) {
            // Writing a read-only property gets the same answer as an unknown member, 438, not an
            // error of its own.
            EXPECT_EQ(put(m.id, int32_t{1}), kMemberNotFound) << m.name;
            EXPECT_EQ(error.number, 438);
            continue;
        }
        // True is -1 in this convention. The numeric members all receive a 16-bit 2, so Long and
        // Double ones also show that the value is converted on the way in.
        const Variant value = m.type == ValueKind::Text ? Variant("x") : m.type == ValueKind::Boolean ? Variant(int16_t{-1})
                                                                                                       : Variant(int16_t{2});
        ASSERT_EQ(put(m.id, value), kOk) << m.name << " " << error.description;
        // Compared as text because the types may differ: an Integer 2 put into a Long or Double
        // member comes back as that member's type but still reads "2".
        EXPECT_EQ(get(m.id).toText(), value.toText()) << m.name;
    }
    // The object is created inside the loaded library, so this cast also shows that its type is
    // recognised on the host's side.
    auto time = std::dynamic_pointer_cast<TimeCount>(get(IdPlaingTime).object());
    ASSERT_TRUE(time);
}

TEST_F(LibraryTest, CallsThatCannotBeMadeReportTheirErrorNumbers) {
    std::vector<Variant> none, one{Variant(int32_t{1})}, text{Variant("abc")};
    // This id is one above BackCollor, 0x68030021, the highest property id in the table.
    EXPECT_EQ(invoke(0x68030022, kPropertyGet, none), kMemberNotFound);
    EXPECT_EQ(error.number, 438);
    // The argument count is checked against the member table, and a mismatch has its own result
    // code, while failures of conversion or of the call itself come back as kException with the
    // number in the error record.
    EXPECT_EQ(invoke(IdSetup, kMethod, one), kBadParamCount);
    EXPECT_EQ(error.number, 450);
    EXPECT_EQ(invoke(IdBackCollor, kPropertyPut, text), kException);
    EXPECT_EQ(error.number, 13);
    // 3e9 is above 2147483647, the largest 32-bit value, so the conversion overflows with 6
    // instead of failing as a type mismatch with 13.
    EXPECT_EQ(put(IdCursorWidth, 3e9), kException);
    EXPECT_EQ(error.number, 6);
    EXPECT_EQ(invoke(IdWaveVolume, kMethod, one), kException);
    EXPECT_EQ(error.number, 5);
    EXPECT_EQ(error.source, "Wavelume");
}

TEST_F(LibraryTest, ByReferenceArgumentsOfTheParametersKindGetTheChangedDesim) {
    const std::string path = testkit::writeWave(dir, "cap.wav", 1, 1000, 16, 30, [](uint32_t, int) { return 0; });
    // A page of 39999 ms at 1000 Hz is 40000 frames, too many points at desim 1, so the control
    // raises it to 3. The fourth argument is a 16-bit Integer like the parameter, which is what
    // allows the 3 to be written back into it.
    std::vector<Variant> args{Variant(path), Variant(int16_t{0}), Variant(int32_t{39999}), Variant(int16_t{1})};
    ASSERT_EQ(invoke(IdPlayLine, kMethod, args), kOk) << error.description;
    EXPECT_EQ(args[3].type(), runtime::VarType::Integer);
    EXPECT_EQ(args[3].toLong(), 3);
    args[3] = Variant(int32_t{1});  // another kind: converted in, not written back
    ASSERT_EQ(invoke(IdPlayLine1, kMethod, args), kOk) << error.description;
    EXPECT_EQ(args[3].toLong(), 1);
}

TEST_F(LibraryTest, TheHostStopsPlayLineFromItsOwnHandlers) {
    // 20 s of sound, closed after 150 ms: ending within the hang guard shows the close acted.
    const std::string path = testkit::writeWave(dir, "s.wav", 2, 44100, 16, 44100 * 20, [](uint32_t, int) { return 0; });
    // Must be scheduled before the call, because playLine blocks; the action then runs on this
    // same thread from the event loop inside it.
    testkit::after(150, [&] { container->setClosePlay(true); });
    const auto t = std::chrono::steady_clock::now();
    container->playLine(path);
    EXPECT_LT(std::chrono::steady_clock::now() - t, ::testkit::kHangGuard);
    // The timer set the flag to true, yet it reads 0 here: the control clears it when playback
    // ends, so the host need not do so.
    EXPECT_EQ(get(IdClosePlay).toLong(), 0);
    auto time = std::dynamic_pointer_cast<TimeCount>(get(IdPlaingTime).object());
    ASSERT_TRUE(time);
    EXPECT_FALSE(time->Elapsed.empty());
}

TEST_F(LibraryTest, TheControlsMessagesReachTheHost) {
    // A file that cannot be read does not throw. The call returns normally, and the control's
    // message travels through the container to the recording message host.
    container->playLine(dir.path("absent.wav"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].caption, "Wavelume");
    EXPECT_EQ(get(IdSamplesPerSec).toLong(), 0);
}

TEST_F(LibraryTest, AControlLetGoDuringPlayLineEndsItSafely) {
    // A minute of sound, let go after 100 ms: ending within the hang guard shows it stopped.
    const std::string path = testkit::writeWave(dir, "l.wav", 1, 8000, 16, 8000 * 60, [](uint32_t, int) { return 0; });
    Control& control = container->control();
    // Without this reference the control could be destroyed when the container goes, while its own
    // PlayLine is still on the stack, and the checks after the call would use a dead object.
    control.addRef();  // the call's own caller holds it
    EXPECT_EQ(library()->canUnloadNow(), kFalse);
    // Destroys the container and its widgets from inside the call's event loop, so playback has to
    // notice on its return from the loop that its surface is gone.
    testkit::after(100, [&] { container.reset(); });  // the host lets go and its widgets go
    std::vector<Variant> args{Variant(path), Variant(int16_t{0}), Variant(int16_t{50}), Variant(int16_t{1})};
    const auto t = std::chrono::steady_clock::now();
    // Called on the control directly, because container->playLine would be running in an object
    // that is deleted halfway through.
    EXPECT_EQ(control.invoke(IdPlayLine, kMethod, args.data(), args.size(), nullptr, &error), kOk);
    EXPECT_LT(std::chrono::steady_clock::now() - t, ::testkit::kHangGuard);
    EXPECT_EQ(control.widget(), nullptr);
    // Pairs with the addRef above and comes after the last use; the reference must not be touched
    // past this point.
    control.release();
}

}  // namespace
}  // namespace wavelume
