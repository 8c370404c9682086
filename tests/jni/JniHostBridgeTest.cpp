// Tests of the JNI host bridge against a Java VM created in this process, with a Java class
// compiled by the build.
#include "stage/host/jni/JniHostBridge.h"
#include "stage/host/jni/JniStrings.h"

#include "stage/base/Log.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using stage::JniHostBridge;

namespace {

// Drives the bridge against a real Java VM and checks calls, string conversion, error handling and
// thread attachment. One VM serves the whole process, so the probe class keeps its static counters
// from test to test. The fixture watches two channels: the bridge's log, gathered through a sink,
// and the VM's own printing, in which -Xcheck:jni reports misuse. A call is judged by its result,
// by what the probe recorded and by the log, and TearDown then fails the test if the VM printed a
// warning.
constexpr const char* kProbe = "org/delvix/jnitest/HostProbe";

// What the VM prints (its -Xcheck:jni warnings among it), collected through its print hook.
std::mutex vmOutputMutex;
std::string vmOutput;

// The VM may print from any of its threads, hence the lock. Text beyond 2047 characters is cut
// from the copy, while the returned length is that of the full message.
jint JNICALL collectVmOutput(FILE*, const char* format, va_list args)
{
    char buf[2048];
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    std::lock_guard lock(vmOutputMutex);
    vmOutput += buf;
    return n;
}

std::string takeVmOutput()
{
    std::lock_guard lock(vmOutputMutex);
    // Empties the buffer while reading it, so a warning is charged only to the test that caused
    // it.
    return std::exchange(vmOutput, {});
}

// One VM per process (JNI allows no second); -Xcheck:jni turns misuse into printed warnings.
JavaVM* javaVm()
{
    // The static runs the lambda once, even with several threads calling. A failed start is
    // remembered as null and not tried again, so each test then stops in SetUp. The thread that
    // creates the VM is attached to it from then on.
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + DELVIX_JNI_CLASS_PATH;
        JavaVMOption options[3] = {};
        // The option only points at the characters, so classPath has to live until
        // JNI_CreateJavaVM returns.
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        options[2].optionString = const_cast<char*>("vfprintf");
        // For the vfprintf option the VM takes the hook's address from extraInfo.
        options[2].extraInfo = reinterpret_cast<void*>(&collectVmOutput);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // An option the VM does not know makes the start fail, so the checks cannot be dropped
        // unnoticed.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

class JniHostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(javaVm(), nullptr) << "JNI_CreateJavaVM failed";
        // Drops what the VM printed before this test, such as messages from its start, which
        // happened when bridge_ was constructed.
        takeVmOutput();
        stage::setLogSink([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override
    {
        // The sink holds a pointer to this fixture, so it has to go before log_ is destroyed.
        stage::setLogSink({});
        // No local reference leaks or calls made with an exception pending, says -Xcheck:jni.
        const std::string vm = takeVmOutput();
        EXPECT_EQ(vm.find("WARNING"), std::string::npos) << vm;
    }

    /// A String-returning static method of the probe, read through the bridge's converter.
    std::string probeString(const char* method)
    {
        JNIEnv* env = bridge_.environment();
        jclass type = env->FindClass(kProbe);
        jmethodID id = env->GetStaticMethodID(type, method, "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(type, id));
        // A pending exception has to be noticed before the conversion, since most JNI calls are
        // not allowed while one is pending.
        EXPECT_FALSE(env->ExceptionCheck());
        std::string out = stage::javaStringToUtf8(env, text);
        // The test thread does not return to Java, which would free local references, so they are
        // deleted by hand.
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(type);
        return out;
    }

    bool logHas(const std::string& text) const
    {
        for (const std::string& line : log_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Dotted here and slashed in kProbe: the bridge has to accept both forms of the class name.
    JniHostBridge bridge_{javaVm(), "org.delvix.jnitest.HostProbe"};
    std::vector<std::string> log_;
};

TEST_F(JniHostBridgeTest, AStringReachesAStaticVoidMethodIntactAndIntsComeBack)
{
    // Mixes characters of one to four UTF-8 bytes. The emoji is the hard one, as JNI's own
    // modified UTF-8 writes it as two encoded surrogates instead of four bytes.
    const std::string message = "na\xC3\xAFve \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80 {\"k\":1}";
    // The count is compared with its earlier value, because other tests may have sent messages to
    // the same probe.
    const int before = bridge_.callStaticInt(kProbe, "messageCount");
    ASSERT_TRUE(bridge_.callStaticVoid(kProbe, "receive", message));
    EXPECT_EQ(bridge_.callStaticInt(kProbe, "messageCount"), before + 1);
    EXPECT_EQ(bridge_.callStaticInt(kProbe, "lastMessageIsExpected"), 1);
    EXPECT_EQ(bridge_.callStaticInt(kProbe, "lastMessageLength"), 19); // the emoji is two UTF-16 units
    EXPECT_EQ(probeString("lastMessage"), message);
    EXPECT_EQ(bridge_.callStaticInt("org.delvix.jnitest.HostProbe", "sdkVersion"), 23);
    // A call that succeeds logs nothing.
    EXPECT_TRUE(log_.empty());
}

TEST_F(JniHostBridgeTest, MalformedUtf8ArrivesWithReplacementCharacters)
{
    // A stray continuation byte, a truncated sequence, an overlong NUL and an encoded surrogate.
    ASSERT_TRUE(bridge_.callStaticVoid(kProbe, "receive", "a\x80" "b\xE4\xB8" "c\xC0\x80" "d\xED\xA0\x80"));
    // Each bad sequence gives one U+FFFD however many bytes it has, and the letters between them
    // survive. The literals are split because a hex escape would otherwise swallow the next
    // letter: b, c and d are hex digits.
    EXPECT_EQ(probeString("lastMessage"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD" "d\xEF\xBF\xBD");
}

TEST_F(JniHostBridgeTest, TheSupportMethodsCarryAddressesTheEndAndTheLanguage)
{
    const int ends = bridge_.callStaticInt(kProbe, "endCount");
    EXPECT_TRUE(bridge_.openUrl("https://store.example/app?id=1"));
    EXPECT_EQ(probeString("lastUrl"), "https://store.example/app?id=1");
    bridge_.endApplication();
    EXPECT_EQ(bridge_.callStaticInt(kProbe, "endCount"), ends + 1);
    EXPECT_EQ(bridge_.deviceLanguage(), "zh");
}

TEST_F(JniHostBridgeTest, MissingClassesAndMethodsAreLoggedAndCleared)
{
    struct Case {
        const char* className;
        const char* method;
    };
    constexpr Case cases[] = {{"org/delvix/jnitest/NoSuchClass", "receive"}, {kProbe, "noSuchMethod"}, {kProbe, "sdkVersion"}};
    for (const Case& c : cases) {
        // Without this, a line left by the case before could satisfy the check.
        log_.clear();
        // sdkVersion exists but takes no string, so the (String)V lookup fails too.
        EXPECT_FALSE(bridge_.callStaticVoid(c.className, c.method, "dropped")) << c.className << "." << c.method;
        // A failed lookup leaves a Java exception pending, and the bridge has to clear it before
        // returning, or the next JNI call would be misuse.
        EXPECT_FALSE(bridge_.environment()->ExceptionCheck());
        EXPECT_TRUE(logHas(c.method)) << c.className << "." << c.method;
    }
    // A failed int call returns 0, which the caller cannot tell from a real 0; only the log shows
    // the difference.
    EXPECT_EQ(bridge_.callStaticInt(kProbe, "receive"), 0); // exists, but not as ()I
    EXPECT_FALSE(bridge_.environment()->ExceptionCheck());
    EXPECT_EQ(bridge_.callStaticInt(kProbe, "sdkVersion"), 23);
}

TEST_F(JniHostBridgeTest, JavaExceptionsAreLoggedAndClearedAndTheNextCallWorks)
{
    EXPECT_FALSE(bridge_.callStaticVoid(kProbe, "refuse", "this"));
    // The logged line carries the exception's type and its message, and the message contains the
    // argument, which shows that the method did run.
    EXPECT_TRUE(logHas("IllegalStateException: refused this"));
    EXPECT_EQ(bridge_.callStaticInt(kProbe, "noNumber"), 0);
    EXPECT_TRUE(logHas("ArithmeticException: no number today"));
    EXPECT_FALSE(bridge_.environment()->ExceptionCheck());
    EXPECT_EQ(bridge_.callStaticInt(kProbe, "sdkVersion"), 23);
}

TEST_F(JniHostBridgeTest, ManyCallsLeaveNoLocalReferencesBehind)
{
    // -Xcheck:jni warns (checked in TearDown) once a frame holds more local refs than planned.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(bridge_.callStaticVoid(kProbe, "receive", "x"));
        ASSERT_EQ(bridge_.callStaticInt(kProbe, "sdkVersion"), 23);
        // The failing calls belong in the loop because they leave early, where a reference is
        // easily forgotten. Their results are covered by other tests.
        bridge_.callStaticVoid(kProbe, "refuse", "y");
        bridge_.callStaticVoid(kProbe, "noSuchMethod", "z");
        (void)bridge_.deviceLanguage();
    }
}

TEST_F(JniHostBridgeTest, AThreadThatWasNotAttachedIsAttachedOnItsFirstCall)
{
    // Both start with the opposite of the expected value, so a thread that did not get that far
    // fails the test.
    jint before = JNI_OK;
    jint after = JNI_EDETACHED;
    int value = 0;
    std::thread([&] {
        JNIEnv* env = nullptr;
        // GetEnv only reports whether the thread is attached and does not attach it, so the change
        // seen afterwards comes from the bridge call.
        before = javaVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        value = bridge_.callStaticInt(kProbe, "sdkVersion");
        // The thread is still attached once the call is over, so attaching is not undone after
        // each call.
        after = javaVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    }).join();
    EXPECT_EQ(before, JNI_EDETACHED);
    EXPECT_EQ(value, 23);
    EXPECT_EQ(after, JNI_OK);
}

} // namespace
