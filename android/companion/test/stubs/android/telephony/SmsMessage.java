package android.telephony;

public class SmsMessage {
    public String getMessageBody() { return null; }
    public String getOriginatingAddress() { return null; }
    public long getTimestampMillis() { return 0; }
}
