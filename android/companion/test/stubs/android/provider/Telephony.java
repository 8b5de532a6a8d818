package android.provider;

import android.content.Context;
import android.content.Intent;
import android.telephony.SmsMessage;

public final class Telephony {
    public static final class Sms {
        public static String getDefaultSmsPackage(Context context) {
            return host.Phone.holdsSmsRole ? host.Phone.PACKAGE : "com.example.messages";
        }

        public static final class Intents {
            // The parts the harness put into the intent.
            public static SmsMessage[] getMessagesFromIntent(Intent intent) {
                return (SmsMessage[]) intent.extra("parts");
            }
        }
    }
}
