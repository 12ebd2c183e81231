package probe;

import java.util.ArrayList;
import java.util.List;

/** The test's view into the Java part. */
public final class Probe {
    private static final List<String> calls = new ArrayList<>();

    public static void load(String library) {
        System.load(library);
    }

    public static synchronized void note(String call) {
        calls.add(call);
    }

    public static synchronized String takeCalls() {
        String all = String.join("|", calls);
        calls.clear();
        return all;
    }

    /** Calls back as a vendor's library would, from a thread of its own, and waits for it. */
    public static void onOwnThread(Runnable callbacks) {
        Thread thread = new Thread(callbacks);
        thread.setUncaughtExceptionHandler((where, error) -> note(error.toString()));
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException error) {
            throw new IllegalStateException(error);
        }
    }

    public static String describe(boolean flag, int number, float fraction, char letter, String text) {
        return flag + " " + number + " " + fraction + " " + letter + " " + text + " " + text.length();
    }

    public static boolean fail() {
        throw new IllegalStateException("as asked");
    }
}
