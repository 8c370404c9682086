// Conversions between the engine's UTF-8 strings and Java strings.
#pragma once

#include <jni.h>

#include <string>

namespace stage {

/// A new local Java string holding `utf8`; malformed bytes become U+FFFD. Goes through
/// UTF-16 because JNI's own UTF-8 entry points take "modified" UTF-8, which differs for NUL
/// and characters beyond the BMP. Null (with a Java exception pending) when out of memory.
jstring newJavaString(JNIEnv* env, const std::string& utf8);

/// The text of `text` as UTF-8 (unpaired surrogates become U+FFFD); "" for null.
std::string javaStringToUtf8(JNIEnv* env, jstring text);

} // namespace stage
