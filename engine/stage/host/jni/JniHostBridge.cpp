/*
 * Carries the engine's host requests to static Java methods through JNI. Each call gets the
 * current thread's environment, looks up class and method by name and signature, makes the call,
 * then clears any Java exception and turns it into a plain failure value. Exceptions must be
 * cleared after each step that can throw, because most JNI functions may not be called while one
 * is pending. Local references are released by scope, since a native thread that stays attached
 * would otherwise pile them up.
 */
#include "stage/host/jni/JniHostBridge.h"

#include "stage/base/Log.h"
#include "stage/host/jni/JniStrings.h"

#include <algorithm>
#include <utility>

namespace stage {
namespace {

// Detaches, when its thread ends, a thread that the bridge attached.
struct ThreadAttachment {
    // Stays null on threads that were already attached, such as those that came from Java, so
    // these are not detached here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment()
    {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local ThreadAttachment attachment;

// FindClass wants "com/example/Thing"; a name already written with slashes passes through
// unchanged.
std::string slashName(std::string name)
{
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

// Deletes a local reference when leaving the scope.
class LocalRef {
public:
    // Takes ownership of `ref`, which may be null. A JNIEnv belongs to one thread, so the object
    // must be destroyed on the thread that made it.
    LocalRef(JNIEnv* env, jobject ref)
        : env_(env)
        , ref_(ref)
    {
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef()
    {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    [[nodiscard]] jobject get() const { return ref_; }

private:
    JNIEnv* env_;
    jobject ref_;
};

// Clears a pending Java exception and logs it with `what`; true when there was one.
bool clearException(JNIEnv* env, const std::string& what)
{
    if (!env->ExceptionCheck()) return false;
    // The throwable is fetched before the clear, which would drop it, and the clear comes before
    // the calls below that ask it for its text.
    LocalRef thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    std::string text = "an exception";
    LocalRef type(env, env->GetObjectClass(thrown.get()));
    const jmethodID toString = env->GetMethodID(static_cast<jclass>(type.get()), "toString", "()Ljava/lang/String;");
    if (toString) {
        LocalRef message(env, env->CallObjectMethod(thrown.get(), toString));
        // toString() may itself throw or return null; the text then stays "an exception".
        if (!env->ExceptionCheck() && message.get()) text = javaStringToUtf8(env, static_cast<jstring>(message.get()));
    }
    env->ExceptionClear(); // describing it must not leave a second one pending
    logf("jni: %s: %s", what.c_str(), text.c_str());
    return true;
}

// The class and static method, or nulls after clearing and logging why not.
struct StaticMethod {
    jclass type = nullptr;
    jmethodID id = nullptr;
};

// On success the caller owns the local reference in `type` and must release it; on failure nothing
// is left to release. Callers test only `id`, which is set only together with `type`.
StaticMethod findStatic(JNIEnv* env, const std::string& className, const std::string& method, const char* signature)
{
    const std::string what = slashName(className) + "." + method + signature;
    auto* type = env->FindClass(slashName(className).c_str());
    // clearException stands first in the condition so that it runs even when `type` is null, which
    // is when a class-not-found error is pending.
    if (clearException(env, "no class for " + what) || !type) return {};
    const jmethodID id = env->GetStaticMethodID(type, method.c_str(), signature);
    if (clearException(env, "no method " + what) || !id) {
        env->DeleteLocalRef(type);
        return {};
    }
    return {type, id};
}

} // namespace

JniHostBridge::JniHostBridge(JavaVM* vm, std::string supportClass)
    : vm_(vm)
    , supportClass_(std::move(supportClass))
{
}

JNIEnv* JniHostBridge::environment() const
{
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    // GetEnv only reports whether this thread is attached; JNI_EDETACHED leads to attaching it,
    // and any other failure falls through to the log line.
    const jint got = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK) return env;
    if (got == JNI_EDETACHED) {
#ifdef __ANDROID__
        const jint attached = vm_->AttachCurrentThread(&env, nullptr);
#else
        const jint attached = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
        if (attached == JNI_OK) {
            // Recorded only after a successful attach, so the thread detaches itself when it ends.
            // Later calls on it take the JNI_OK path and do not attach again.
            attachment.vm = vm_;
            return env;
        }
    }
    log("jni: cannot attach this thread to the Java VM");
    return nullptr;
}

bool JniHostBridge::callStaticVoid(const std::string& className, const std::string& method, const std::string& arg)
{
    JNIEnv* env = environment();
    if (!env) return false;
    const StaticMethod m = findStatic(env, className, method, "(Ljava/lang/String;)V");
    if (!m.id) return false;
    LocalRef type(env, m.type);
    LocalRef text(env, newJavaString(env, arg));
    // A failed string creation must be cleared and end the call here, before Java is entered with
    // an exception pending.
    if (clearException(env, "no memory for the argument of " + method) || !text.get()) return false;
    env->CallStaticVoidMethod(m.type, m.id, text.get());
    return !clearException(env, slashName(className) + "." + method + " threw");
}

int JniHostBridge::callStaticInt(const std::string& className, const std::string& method)
{
    JNIEnv* env = environment();
    if (!env) return 0;
    const StaticMethod m = findStatic(env, className, method, "()I");
    if (!m.id) return 0;
    LocalRef type(env, m.type);
    const jint value = env->CallStaticIntMethod(m.type, m.id);
    // The value returned by a method that threw is meaningless, so 0 replaces it. A caller cannot
    // tell this from a real 0.
    if (clearException(env, slashName(className) + "." + method + " threw")) return 0;
    return value;
}

bool JniHostBridge::callStaticNoArgs(const std::string& className, const std::string& method)
{
    JNIEnv* env = environment();
    if (!env) return false;
    const StaticMethod m = findStatic(env, className, method, "()V");
    if (!m.id) return false;
    LocalRef type(env, m.type);
    env->CallStaticVoidMethod(m.type, m.id);
    return !clearException(env, slashName(className) + "." + method + " threw");
}

bool JniHostBridge::openUrl(const std::string& url)
{
    // The support class must have a static openURL(String) returning void. True means that it
    // returned without throwing, not that a page was shown.
    return callStaticVoid(supportClass_, "openURL", url);
}

void JniHostBridge::endApplication()
{
    // The result is dropped because the interface returns void; a failed call shows up only in the
    // log.
    callStaticNoArgs(supportClass_, "endApplication");
}

std::string JniHostBridge::deviceLanguage() const
{
    JNIEnv* env = environment();
    if (!env) return "en";
    const StaticMethod m = findStatic(env, supportClass_, "getCurrentLanguage", "()Ljava/lang/String;");
    if (!m.id) return "en";
    LocalRef type(env, m.type);
    LocalRef code(env, env->CallStaticObjectMethod(m.type, m.id));
    // A throw and a null string both end as "en", as do a missing environment, a missing method
    // and an empty answer. Other text is returned as Java gave it, with no change of case.
    if (clearException(env, slashName(supportClass_) + ".getCurrentLanguage threw") || !code.get()) return "en";
    std::string text = javaStringToUtf8(env, static_cast<jstring>(code.get()));
    return text.empty() ? "en" : text;
}

} // namespace stage
