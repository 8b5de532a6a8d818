package android.telephony;

// One part of an incoming SMS, as the harness delivers it.
public class SmsMessage {
    private final String address, body;
    private final long sent;

    public SmsMessage(String address, String body, long sent) {
        this.address = address;
        this.body = body;
        this.sent = sent;
    }

    public String getMessageBody() { return body; }
    public String getOriginatingAddress() { return address; }
    public long getTimestampMillis() { return sent; }
}
