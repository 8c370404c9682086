// The Java side of the JNI host bridge test: remembers what native code handed it.
package org.delvix.jnitest;

public final class HostProbe {
    // The text the test sends, written with escapes so the source encoding cannot change it:
    // "naïve 中文 😀 {"k":1}".
    static final String EXPECTED = "na\u00efve \u4e2d\u6587 \ud83d\ude00 {\"k\":1}";

    private static String lastMessage = "";
    private static int messages = 0;
    private static String lastUrl = "";
    private static int ends = 0;

    private HostProbe() {}

    public static void receive(String message) {
        lastMessage = message;
        ++messages;
    }

    public static int messageCount() { return messages; }
    public static int lastMessageLength() { return lastMessage.length(); }
    public static int lastMessageIsExpected() { return EXPECTED.equals(lastMessage) ? 1 : 0; }
    public static String lastMessage() { return lastMessage; }
    public static String expected() { return EXPECTED; }
    public static int sdkVersion() { return 23; }

    public static void refuse(String message) { throw new IllegalStateException("refused " + message); }
    public static int noNumber() { throw new ArithmeticException("no number today"); }

    // The support-class methods of the bridge.
    public static void openURL(String url) { lastUrl = url; }
    public static int lastUrlLength() { return lastUrl.length(); }
    public static String lastUrl() { return lastUrl; }
    public static void endApplication() { ++ends; }
    public static int endCount() { return ends; }
    public static String getCurrentLanguage() { return "zh"; }
}
