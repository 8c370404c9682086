// The game's calls into the host's Java side and the native entry points the host calls.
#include "services/AndroidNDKHelper.h"
#include "services/PlatformSupport.h"
#include "services/UnityAdsJNI.h"
#include "services/UnityAdsListener.h"

#include "stage/host/HostBridge.h"
#include "stage/host/RecordingHostBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace delvix;

namespace {

// Installs a bridge that records calls and gives prepared answers, so outgoing calls can be
// checked without a Java side. Incoming ones are made by calling the native entry points directly.
class HostBridgeOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto bridge = std::make_unique<stage::RecordingHostBridge>();
        // Ownership goes to HostBridge on the next line; this pointer only lets the tests prepare
        // answers and read the recorded calls.
        bridge_ = bridge.get();
        stage::HostBridge::setCurrent(std::move(bridge));
    }
    void TearDown() override
    {
        stage::HostBridge::setCurrent(nullptr);
        // Handler and listener are static state and may refer to locals of the finished test, so
        // both are cleared even if an assertion ended the test early.
        AndroidNDKHelper::setMessageHandler({});
        UnityAdsJNI::setListener(nullptr);
    }

    stage::RecordingHostBridge* bridge_ = nullptr;
};

// Turns each notification into one line of text, so a single vector shows order and arguments
// together: a finish of "rewarded" with result 2 becomes "finish rewarded 2".
class RecordingAdsListener final : public UnityAdsListener {
public:
    void onUnityAdsReady(const std::string& placementId) override { lines.push_back("ready " + placementId); }
    void onUnityAdsStart(const std::string& placementId) override { lines.push_back("start " + placementId); }
    void onUnityAdsFinish(const std::string& placementId, int result) override
    {
        lines.push_back("finish " + placementId + " " + std::to_string(result));
    }
    void onUnityAdsError(int error, const std::string& message) override
    {
        lines.push_back("error " + std::to_string(error) + " " + message);
    }

    std::vector<std::string> lines;
};

} // namespace

TEST_F(HostBridgeOperations, AnOutgoingMessageGoesToTheNdkHelpersReceiveCppMessage)
{
    const std::string json = R"({"calling_method_name":"showVideo","calling_method_params":{}})";
    EXPECT_TRUE(AndroidNDKHelper::ReceiveCppMessage(json));

    // Has to stop the test when it fails, because front() on an empty list is undefined.
    ASSERT_EQ(bridge_->calls().size(), 1U);
    const stage::HostCall& call = bridge_->calls().front();
    EXPECT_EQ(call.kind, stage::HostCall::Kind::CallStaticVoid);
    EXPECT_EQ(call.className, "com/Vantor/sdk/ndk/AndroidNDKHelper");
    EXPECT_EQ(call.method, "ReceiveCppMessage");
    EXPECT_EQ(call.arg, json);
}

TEST_F(HostBridgeOperations, AnOutgoingMessageIsDroppedWhenNoOneTakesTheCall)
{
    stage::HostBridge::setCurrent(nullptr);
    // Removing the bridge gives up the object behind this pointer, so it is cleared too.
    bridge_ = nullptr;
    EXPECT_FALSE(AndroidNDKHelper::ReceiveCppMessage("{}"));
}

TEST_F(HostBridgeOperations, TheSdkVersionIsTheSupportClassesAnswer)
{
    bridge_->setIntResult("org/stage/lib/StageHelper", "getSDKVersion", 23);
    EXPECT_EQ(PlatformSupport::getSDKVersion(), 23);
    EXPECT_EQ(bridge_->lines(), std::vector<std::string>{"callStaticInt org/stage/lib/StageHelper getSDKVersion"});
}

TEST_F(HostBridgeOperations, TheSdkVersionIsZeroWhenTheHostCannotSay)
{
    // The bridge is installed but no answer was prepared for getSDKVersion, so the result must
    // fall back to 0.
    EXPECT_EQ(PlatformSupport::getSDKVersion(), 0);
}

TEST_F(HostBridgeOperations, AnIncomingMessageReachesTheHandlerAndANullOneIsIgnored)
{
    std::vector<std::string> received;
    AndroidNDKHelper::setMessageHandler([&received](const std::string& json) { received.push_back(json); });

    // A null message must be dropped before a std::string is made from it. The count of one below
    // also shows that it doesn't arrive as an empty string.
    AndroidNDKHelper::CPPNativeCallHandler(nullptr);
    AndroidNDKHelper::CPPNativeCallHandler(R"({"calling_method_name":"exit","text":"再见"})");

    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received.front(), R"({"calling_method_name":"exit","text":"再见"})");
}

TEST_F(HostBridgeOperations, AHandlerMayReplaceItselfWhileItRuns)
{
    int first = 0;
    int second = 0;
    // The running lambda is replaced from inside itself. The stored handler must therefore not be
    // destroyed during its own call, which calling a copy would ensure. The first message counts
    // in first, the second in second.
    AndroidNDKHelper::setMessageHandler([&](const std::string&) {
        ++first;
        AndroidNDKHelper::setMessageHandler([&second](const std::string&) { ++second; });
    });
    AndroidNDKHelper::CPPNativeCallHandler("{}");
    AndroidNDKHelper::CPPNativeCallHandler("{}");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(HostBridgeOperations, AdsNotificationsReachAnInstalledListenerOnly)
{
    // Without a listener, as in the game, they go nowhere.
    UnityAdsJNI::onUnityAdsReady("video");
    // Must do nothing while no listener is set, so each notification needs a null check before it
    // is forwarded.
    UnityAdsJNI::onUnityAdsError(3, "lost");

    RecordingAdsListener listener;
    UnityAdsJNI::setListener(&listener);
    UnityAdsJNI::onUnityAdsReady("video");
    UnityAdsJNI::onUnityAdsStart("rewarded");
    UnityAdsJNI::onUnityAdsFinish("rewarded", 2);
    // A null error text reaches the listener as an empty string, hence the trailing space in
    // "error 7 ".
    UnityAdsJNI::onUnityAdsError(7, nullptr);
    // The listener is a local known only by its address, so it has to be taken out before it goes
    // out of scope. The start sent afterwards must leave no line.
    UnityAdsJNI::setListener(nullptr);
    UnityAdsJNI::onUnityAdsStart("after");

    EXPECT_EQ(listener.lines, (std::vector<std::string>{"ready video", "start rewarded", "finish rewarded 2", "error 7 "}));
}
