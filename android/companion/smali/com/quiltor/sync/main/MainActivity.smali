# The app's one screen. While it is open the app serves the computer on the
# phone's loopback (what the adb forward reaches) and, once the user turns it
# on, on the phone's Wi-Fi address too. It shows where it listens, which
# view of the messages Android gives it, and what the last transfer did; its
# buttons turn Wi-Fi on and off, ask for the default SMS role (needed to
# write messages) and open the settings to give that role back. The screen
# stays on, since the app has no background service.
#
#   public class MainActivity extends Activity implements View.OnClickListener {
#       static int port = 10086;              // the host tests listen elsewhere
#       private TextView status, transfer;
#       private Button wifiButton, roleButton, giveBackButton;
#       private CompanionServer loopback, wifi;
#       private String wifiAddress, previousSmsApp;
#       // Computers accepted over Wi-Fi, remembered while the app stays open.
#       private final Set<String> accepted = Collections.synchronizedSet(new HashSet<String>());
#
#       protected void onCreate(Bundle saved) {
#           super.onCreate(saved);
#           getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
#           LinearLayout layout = new LinearLayout(this);
#           layout.setOrientation(LinearLayout.VERTICAL);
#           status = addText(layout);
#           transfer = addText(layout);
#           wifiButton = addButton(layout, getString(R.string.wifi_turn_on));
#           roleButton = addButton(layout, getString(R.string.role_take));
#           giveBackButton = addButton(layout, getString(R.string.role_give_back));
#           setContentView(layout);
#           transfer.setText(getString(R.string.no_transfer));
#           if (Build.VERSION.SDK_INT >= 23
#                   && checkSelfPermission("android.permission.READ_SMS") != PackageManager.PERMISSION_GRANTED)
#               requestPermissions(new String[] {"android.permission.READ_SMS"}, 1);
#       }
#       private TextView addText(LinearLayout layout) {
#           TextView view = new TextView(this);
#           view.setPadding(24, 24, 24, 24);
#           layout.addView(view);
#           return view;
#       }
#       private Button addButton(LinearLayout layout, String text) {
#           Button button = new Button(this);
#           button.setText(text);
#           button.setOnClickListener(this);
#           layout.addView(button);
#           return button;
#       }
#       protected void onStart() { super.onStart(); startServing(); }
#       protected void onStop() { stopServing(); super.onStop(); }
#
#       private void startServing() {
#           try {
#               loopback = new CompanionServer(this, InetAddress.getByName("127.0.0.1"), port, false);
#           } catch (IOException e) {
#               status.setText(getString(R.string.cannot_listen, port, e.getMessage()));
#               return;
#           }
#           new Thread(loopback).start();
#           updateStatus();
#       }
#       private void stopServing() {
#           if (loopback != null) { loopback.close(); loopback = null; }
#           if (wifi != null) { wifi.close(); wifi = null; wifiButton.setText(getString(R.string.wifi_turn_on)); }
#       }
#       private void updateStatus() {
#           if (loopback == null) return;
#           StringBuilder text = new StringBuilder(text(R.string.listening, loopback.port())).append('\n');
#           text.append(wifi == null ? text(R.string.wifi_off)
#                                    : text(R.string.wifi_at, wifiAddress, wifi.port())).append('\n');
#           text.append(text(holdsSmsRole() ? R.string.view_all : R.string.view_restricted));
#           status.setText(text.toString());
#       }
#       // A text of the app's resources, and one filled in with arguments.
#       String text(int id) { return getString(id); }
#       String text(int id, Object a) { return getString(id, a); }
#       String text(int id, Object a, Object b) { return getString(id, a, b); }
#       public void onClick(View view) {
#           if (view == wifiButton) toggleWifi();
#           else if (view == roleButton) requestRole();
#           else if (view == giveBackButton) giveBack();
#       }
#       private void toggleWifi() {
#           if (wifi != null) {
#               wifi.close(); wifi = null;
#               wifiButton.setText(getString(R.string.wifi_turn_on));
#               updateStatus();
#               return;
#           }
#           WifiManager manager = (WifiManager) getApplicationContext().getSystemService(Context.WIFI_SERVICE);
#           int ip = manager.getConnectionInfo().getIpAddress();   // little-endian
#           if (ip == 0) { transfer.setText(getString(R.string.no_wifi)); return; }
#           byte[] bytes = {(byte) ip, (byte) (ip >> 8), (byte) (ip >> 16), (byte) (ip >> 24)};
#           try {
#               InetAddress address = InetAddress.getByAddress(bytes);
#               wifi = new CompanionServer(this, address, port, true);
#               wifiAddress = address.getHostAddress();
#           } catch (IOException e) {
#               transfer.setText(getString(R.string.cannot_listen_wifi, e.getMessage()));
#               return;
#           }
#           new Thread(wifi).start();
#           wifiButton.setText(getString(R.string.wifi_turn_off));
#           updateStatus();
#       }
#       private void requestRole() {
#           previousSmsApp = Telephony.Sms.getDefaultSmsPackage(this);
#           Intent intent;
#           if (Build.VERSION.SDK_INT >= 29) {
#               RoleManager roles = (RoleManager) getSystemService("role");
#               intent = roles.createRequestRoleIntent("android.app.role.SMS");
#           } else {
#               intent = new Intent("android.provider.Telephony.ACTION_CHANGE_DEFAULT");
#               intent.putExtra("package", getPackageName());
#           }
#           startActivityForResult(intent, 2);
#       }
#       private void giveBack() {
#           Intent intent;
#           if (Build.VERSION.SDK_INT >= 24) {
#               intent = new Intent("android.settings.MANAGE_DEFAULT_APPS_SETTINGS");
#           } else {
#               intent = new Intent("android.provider.Telephony.ACTION_CHANGE_DEFAULT");
#               intent.putExtra("package", previousSmsApp);
#           }
#           startActivity(intent);
#       }
#       // Back from the role request: a default SMS app tells of incoming SMS,
#       // which Android 13 and later show only with POST_NOTIFICATIONS.
#       protected void onActivityResult(int request, int result, Intent data) {
#           updateStatus();
#           if (request == 2 && holdsSmsRole() && Build.VERSION.SDK_INT >= 33
#                   && checkSelfPermission("android.permission.POST_NOTIFICATIONS") != PackageManager.PERMISSION_GRANTED)
#               requestPermissions(new String[] {"android.permission.POST_NOTIFICATIONS"}, 3);
#       }
#       protected void onResume() { super.onResume(); updateStatus(); }   // back from the settings
#
#       // From a connection's thread: true when the computer at address may go on.
#       boolean askToAccept(String address) throws InterruptedException {
#           if (accepted.contains(address)) return true;
#           showTransfer(getString(R.string.waiting_for_allow, address));
#           AcceptDialog dialog = new AcceptDialog(this, address);
#           runOnUiThread(dialog);
#           if (!dialog.await()) return false;
#           accepted.add(address);
#           return true;
#       }
#       void showTransfer(String text) { runOnUiThread(new ScreenText(transfer, text)); }
#       boolean holdsSmsRole() { return getPackageName().equals(Telephony.Sms.getDefaultSmsPackage(this)); }
#   }
.class public Lcom/quiltor/sync/main/MainActivity;
.super Landroid/app/Activity;
.implements Landroid/view/View$OnClickListener;
.source "MainActivity.java"

.field static port:I

.field private final accepted:Ljava/util/Set;
.field private giveBackButton:Landroid/widget/Button;
.field private loopback:Lcom/quiltor/sync/main/CompanionServer;
.field private previousSmsApp:Ljava/lang/String;
.field private roleButton:Landroid/widget/Button;
.field private status:Landroid/widget/TextView;
.field private transfer:Landroid/widget/TextView;
.field private wifi:Lcom/quiltor/sync/main/CompanionServer;
.field private wifiAddress:Ljava/lang/String;
.field private wifiButton:Landroid/widget/Button;

.method static constructor <clinit>()V
    .locals 1
    const/16 v0, 0x2766
    sput v0, Lcom/quiltor/sync/main/MainActivity;->port:I
    return-void
.end method

.method public constructor <init>()V
    .locals 1
    invoke-direct {p0}, Landroid/app/Activity;-><init>()V
    new-instance v0, Ljava/util/HashSet;
    invoke-direct {v0}, Ljava/util/HashSet;-><init>()V
    invoke-static {v0}, Ljava/util/Collections;->synchronizedSet(Ljava/util/Set;)Ljava/util/Set;
    move-result-object v0
    iput-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->accepted:Ljava/util/Set;
    return-void
.end method

.method protected onCreate(Landroid/os/Bundle;)V
    .locals 4
    invoke-super {p0, p1}, Landroid/app/Activity;->onCreate(Landroid/os/Bundle;)V
    invoke-virtual {p0}, Landroid/app/Activity;->getWindow()Landroid/view/Window;
    move-result-object v0
    const/16 v1, 0x80
    invoke-virtual {v0, v1}, Landroid/view/Window;->addFlags(I)V
    new-instance v0, Landroid/widget/LinearLayout;
    invoke-direct {v0, p0}, Landroid/widget/LinearLayout;-><init>(Landroid/content/Context;)V
    const/4 v1, 0x1
    invoke-virtual {v0, v1}, Landroid/widget/LinearLayout;->setOrientation(I)V
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/MainActivity;->addText(Landroid/widget/LinearLayout;)Landroid/widget/TextView;
    move-result-object v1
    iput-object v1, p0, Lcom/quiltor/sync/main/MainActivity;->status:Landroid/widget/TextView;
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/MainActivity;->addText(Landroid/widget/LinearLayout;)Landroid/widget/TextView;
    move-result-object v1
    iput-object v1, p0, Lcom/quiltor/sync/main/MainActivity;->transfer:Landroid/widget/TextView;
    sget v2, Lcom/quiltor/sync/main/R$string;->no_transfer:I
    invoke-virtual {p0, v2}, Lcom/quiltor/sync/main/MainActivity;->text(I)Ljava/lang/String;
    move-result-object v2
    invoke-virtual {v1, v2}, Landroid/widget/TextView;->setText(Ljava/lang/CharSequence;)V
    sget v1, Lcom/quiltor/sync/main/R$string;->wifi_turn_on:I
    invoke-virtual {p0, v1}, Lcom/quiltor/sync/main/MainActivity;->text(I)Ljava/lang/String;
    move-result-object v1
    invoke-direct {p0, v0, v1}, Lcom/quiltor/sync/main/MainActivity;->addButton(Landroid/widget/LinearLayout;Ljava/lang/String;)Landroid/widget/Button;
    move-result-object v1
    iput-object v1, p0, Lcom/quiltor/sync/main/MainActivity;->wifiButton:Landroid/widget/Button;
    sget v1, Lcom/quiltor/sync/main/R$string;->role_take:I
    invoke-virtual {p0, v1}, Lcom/quiltor/sync/main/MainActivity;->text(I)Ljava/lang/String;
    move-result-object v1
    invoke-direct {p0, v0, v1}, Lcom/quiltor/sync/main/MainActivity;->addButton(Landroid/widget/LinearLayout;Ljava/lang/String;)Landroid/widget/Button;
    move-result-object v1
    iput-object v1, p0, Lcom/quiltor/sync/main/MainActivity;->roleButton:Landroid/widget/Button;
    sget v1, Lcom/quiltor/sync/main/R$string;->role_give_back:I
    invoke-virtual {p0, v1}, Lcom/quiltor/sync/main/MainActivity;->text(I)Ljava/lang/String;
    move-result-object v1
    invoke-direct {p0, v0, v1}, Lcom/quiltor/sync/main/MainActivity;->addButton(Landroid/widget/LinearLayout;Ljava/lang/String;)Landroid/widget/Button;
    move-result-object v1
    iput-object v1, p0, Lcom/quiltor/sync/main/MainActivity;->giveBackButton:Landroid/widget/Button;
    invoke-virtual {p0, v0}, Landroid/app/Activity;->setContentView(Landroid/view/View;)V

    sget v0, Landroid/os/Build$VERSION;->SDK_INT:I
    const/16 v1, 0x17
    if-lt v0, v1, :asked
    const-string v0, "android.permission.READ_SMS"
    invoke-virtual {p0, v0}, Landroid/content/ContextWrapper;->checkSelfPermission(Ljava/lang/String;)I
    move-result v1
    if-eqz v1, :asked
    const/4 v1, 0x1
    new-array v2, v1, [Ljava/lang/String;
    const/4 v3, 0x0
    aput-object v0, v2, v3
    invoke-virtual {p0, v2, v1}, Landroid/app/Activity;->requestPermissions([Ljava/lang/String;I)V
    :asked
    return-void
.end method

.method private addText(Landroid/widget/LinearLayout;)Landroid/widget/TextView;
    .locals 2
    new-instance v0, Landroid/widget/TextView;
    invoke-direct {v0, p0}, Landroid/widget/TextView;-><init>(Landroid/content/Context;)V
    const/16 v1, 0x18
    invoke-virtual {v0, v1, v1, v1, v1}, Landroid/widget/TextView;->setPadding(IIII)V
    invoke-virtual {p1, v0}, Landroid/widget/LinearLayout;->addView(Landroid/view/View;)V
    return-object v0
.end method

.method private addButton(Landroid/widget/LinearLayout;Ljava/lang/String;)Landroid/widget/Button;
    .locals 1
    new-instance v0, Landroid/widget/Button;
    invoke-direct {v0, p0}, Landroid/widget/Button;-><init>(Landroid/content/Context;)V
    invoke-virtual {v0, p2}, Landroid/widget/Button;->setText(Ljava/lang/CharSequence;)V
    invoke-virtual {v0, p0}, Landroid/widget/Button;->setOnClickListener(Landroid/view/View$OnClickListener;)V
    invoke-virtual {p1, v0}, Landroid/widget/LinearLayout;->addView(Landroid/view/View;)V
    return-object v0
.end method

.method protected onStart()V
    .locals 0
    invoke-super {p0}, Landroid/app/Activity;->onStart()V
    invoke-direct {p0}, Lcom/quiltor/sync/main/MainActivity;->startServing()V
    return-void
.end method

.method protected onStop()V
    .locals 0
    invoke-direct {p0}, Lcom/quiltor/sync/main/MainActivity;->stopServing()V
    invoke-super {p0}, Landroid/app/Activity;->onStop()V
    return-void
.end method

.method protected onResume()V
    .locals 0
    invoke-super {p0}, Landroid/app/Activity;->onResume()V
    invoke-direct {p0}, Lcom/quiltor/sync/main/MainActivity;->updateStatus()V
    return-void
.end method

.method protected onActivityResult(IILandroid/content/Intent;)V
    .locals 3
    invoke-direct {p0}, Lcom/quiltor/sync/main/MainActivity;->updateStatus()V
    const/4 v0, 0x2
    if-ne p1, v0, :done
    invoke-virtual {p0}, Lcom/quiltor/sync/main/MainActivity;->holdsSmsRole()Z
    move-result v0
    if-eqz v0, :done
    sget v0, Landroid/os/Build$VERSION;->SDK_INT:I
    const/16 v1, 0x21
    if-lt v0, v1, :done
    const-string v0, "android.permission.POST_NOTIFICATIONS"
    invoke-virtual {p0, v0}, Landroid/content/ContextWrapper;->checkSelfPermission(Ljava/lang/String;)I
    move-result v1
    if-eqz v1, :done
    const/4 v1, 0x1
    new-array v1, v1, [Ljava/lang/String;
    const/4 v2, 0x0
    aput-object v0, v1, v2
    const/4 v2, 0x3
    invoke-virtual {p0, v1, v2}, Landroid/app/Activity;->requestPermissions([Ljava/lang/String;I)V
    :done
    return-void
.end method

.method private startServing()V
    .locals 5
    sget v2, Lcom/quiltor/sync/main/MainActivity;->port:I
    :try_start
    const-string v0, "127.0.0.1"
    invoke-static {v0}, Ljava/net/InetAddress;->getByName(Ljava/lang/String;)Ljava/net/InetAddress;
    move-result-object v0
    new-instance v1, Lcom/quiltor/sync/main/CompanionServer;
    const/4 v3, 0x0
    invoke-direct {v1, p0, v0, v2, v3}, Lcom/quiltor/sync/main/CompanionServer;-><init>(Lcom/quiltor/sync/main/MainActivity;Ljava/net/InetAddress;IZ)V
    iput-object v1, p0, Lcom/quiltor/sync/main/MainActivity;->loopback:Lcom/quiltor/sync/main/CompanionServer;
    :try_end
    .catch Ljava/io/IOException; {:try_start .. :try_end} :failed
    new-instance v0, Ljava/lang/Thread;
    invoke-direct {v0, v1}, Ljava/lang/Thread;-><init>(Ljava/lang/Runnable;)V
    invoke-virtual {v0}, Ljava/lang/Thread;->start()V
    invoke-direct {p0}, Lcom/quiltor/sync/main/MainActivity;->updateStatus()V
    return-void

    :failed
    move-exception v0
    invoke-static {v2}, Ljava/lang/Integer;->valueOf(I)Ljava/lang/Integer;
    move-result-object v1
    invoke-virtual {v0}, Ljava/lang/Throwable;->getMessage()Ljava/lang/String;
    move-result-object v3
    sget v4, Lcom/quiltor/sync/main/R$string;->cannot_listen:I
    invoke-virtual {p0, v4, v1, v3}, Lcom/quiltor/sync/main/MainActivity;->text(ILjava/lang/Object;Ljava/lang/Object;)Ljava/lang/String;
    move-result-object v1
    iget-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->status:Landroid/widget/TextView;
    invoke-virtual {v0, v1}, Landroid/widget/TextView;->setText(Ljava/lang/CharSequence;)V
    return-void
.end method

.method private stopServing()V
    .locals 2
    const/4 v1, 0x0
    iget-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->loopback:Lcom/quiltor/sync/main/CompanionServer;
    if-eqz v0, :loopback_closed
    invoke-virtual {v0}, Lcom/quiltor/sync/main/CompanionServer;->close()V
    iput-object v1, p0, Lcom/quiltor/sync/main/MainActivity;->loopback:Lcom/quiltor/sync/main/CompanionServer;
    :loopback_closed
    iget-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->wifi:Lcom/quiltor/sync/main/CompanionServer;
    if-eqz v0, :wifi_closed
    invoke-virtual {v0}, Lcom/quiltor/sync/main/CompanionServer;->close()V
    iput-object v1, p0, Lcom/quiltor/sync/main/MainActivity;->wifi:Lcom/quiltor/sync/main/CompanionServer;
    iget-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->wifiButton:Landroid/widget/Button;
    sget v1, Lcom/quiltor/sync/main/R$string;->wifi_turn_on:I
    invoke-virtual {p0, v1}, Lcom/quiltor/sync/main/MainActivity;->text(I)Ljava/lang/String;
    move-result-object v1
    invoke-virtual {v0, v1}, Landroid/widget/Button;->setText(Ljava/lang/CharSequence;)V
    :wifi_closed
    return-void
.end method

.method private updateStatus()V
    .locals 5
    iget-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->loopback:Lcom/quiltor/sync/main/CompanionServer;
    if-nez v0, :serving
    return-void
    :serving
    new-instance v1, Ljava/lang/StringBuilder;
    invoke-direct {v1}, Ljava/lang/StringBuilder;-><init>()V
    invoke-virtual {v0}, Lcom/quiltor/sync/main/CompanionServer;->port()I
    move-result v2
    invoke-static {v2}, Ljava/lang/Integer;->valueOf(I)Ljava/lang/Integer;
    move-result-object v2
    sget v3, Lcom/quiltor/sync/main/R$string;->listening:I
    invoke-virtual {p0, v3, v2}, Lcom/quiltor/sync/main/MainActivity;->text(ILjava/lang/Object;)Ljava/lang/String;
    move-result-object v2
    invoke-virtual {v1, v2}, Ljava/lang/StringBuilder;->append(Ljava/lang/String;)Ljava/lang/StringBuilder;
    const/16 v2, 0xa
    invoke-virtual {v1, v2}, Ljava/lang/StringBuilder;->append(C)Ljava/lang/StringBuilder;
    iget-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->wifi:Lcom/quiltor/sync/main/CompanionServer;
    if-nez v0, :wifi_on
    sget v3, Lcom/quiltor/sync/main/R$string;->wifi_off:I
    invoke-virtual {p0, v3}, Lcom/quiltor/sync/main/MainActivity;->text(I)Ljava/lang/String;
    move-result-object v2
    goto :wifi_told
    :wifi_on
    invoke-virtual {v0}, Lcom/quiltor/sync/main/CompanionServer;->port()I
    move-result v2
    invoke-static {v2}, Ljava/lang/Integer;->valueOf(I)Ljava/lang/Integer;
    move-result-object v2
    iget-object v4, p0, Lcom/quiltor/sync/main/MainActivity;->wifiAddress:Ljava/lang/String;
    sget v3, Lcom/quiltor/sync/main/R$string;->wifi_at:I
    invoke-virtual {p0, v3, v4, v2}, Lcom/quiltor/sync/main/MainActivity;->text(ILjava/lang/Object;Ljava/lang/Object;)Ljava/lang/String;
    move-result-object v2
    :wifi_told
    invoke-virtual {v1, v2}, Ljava/lang/StringBuilder;->append(Ljava/lang/String;)Ljava/lang/StringBuilder;
    const/16 v2, 0xa
    invoke-virtual {v1, v2}, Ljava/lang/StringBuilder;->append(C)Ljava/lang/StringBuilder;
    invoke-virtual {p0}, Lcom/quiltor/sync/main/MainActivity;->holdsSmsRole()Z
    move-result v2
    sget v3, Lcom/quiltor/sync/main/R$string;->view_all:I
    if-nez v2, :role_named
    sget v3, Lcom/quiltor/sync/main/R$string;->view_restricted:I
    :role_named
    invoke-virtual {p0, v3}, Lcom/quiltor/sync/main/MainActivity;->text(I)Ljava/lang/String;
    move-result-object v3
    invoke-virtual {v1, v3}, Ljava/lang/StringBuilder;->append(Ljava/lang/String;)Ljava/lang/StringBuilder;
    invoke-virtual {v1}, Ljava/lang/StringBuilder;->toString()Ljava/lang/String;
    move-result-object v1
    iget-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->status:Landroid/widget/TextView;
    invoke-virtual {v0, v1}, Landroid/widget/TextView;->setText(Ljava/lang/CharSequence;)V
    return-void
.end method

# A text of the app's resources, and one filled in with arguments.
.method text(I)Ljava/lang/String;
    .locals 1
    invoke-virtual {p0, p1}, Landroid/content/Context;->getString(I)Ljava/lang/String;
    move-result-object v0
    return-object v0
.end method

.method text(ILjava/lang/Object;)Ljava/lang/String;
    .locals 2
    const/4 v0, 0x1
    new-array v0, v0, [Ljava/lang/Object;
    const/4 v1, 0x0
    aput-object p2, v0, v1
    invoke-virtual {p0, p1, v0}, Landroid/content/Context;->getString(I[Ljava/lang/Object;)Ljava/lang/String;
    move-result-object v0
    return-object v0
.end method

.method text(ILjava/lang/Object;Ljava/lang/Object;)Ljava/lang/String;
    .locals 2
    const/4 v0, 0x2
    new-array v0, v0, [Ljava/lang/Object;
    const/4 v1, 0x0
    aput-object p2, v0, v1
    const/4 v1, 0x1
    aput-object p3, v0, v1
    invoke-virtual {p0, p1, v0}, Landroid/content/Context;->getString(I[Ljava/lang/Object;)Ljava/lang/String;
    move-result-object v0
    return-object v0
.end method

.method public onClick(Landroid/view/View;)V
    .locals 1
    iget-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->wifiButton:Landroid/widget/Button;
    if-ne p1, v0, :not_wifi
    invoke-direct {p0}, Lcom/quiltor/sync/main/MainActivity;->toggleWifi()V
    return-void
    :not_wifi
    iget-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->roleButton:Landroid/widget/Button;
    if-ne p1, v0, :not_role
    invoke-direct {p0}, Lcom/quiltor/sync/main/MainActivity;->requestRole()V
    return-void
    :not_role
    iget-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->giveBackButton:Landroid/widget/Button;
    if-ne p1, v0, :done
    invoke-direct {p0}, Lcom/quiltor/sync/main/MainActivity;->giveBack()V
    :done
    return-void
.end method

.method private toggleWifi()V
    .locals 6
    iget-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->wifi:Lcom/quiltor/sync/main/CompanionServer;
    if-eqz v0, :turn_on
    invoke-virtual {v0}, Lcom/quiltor/sync/main/CompanionServer;->close()V
    const/4 v0, 0x0
    iput-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->wifi:Lcom/quiltor/sync/main/CompanionServer;
    iget-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->wifiButton:Landroid/widget/Button;
    sget v1, Lcom/quiltor/sync/main/R$string;->wifi_turn_on:I
    invoke-virtual {p0, v1}, Lcom/quiltor/sync/main/MainActivity;->text(I)Ljava/lang/String;
    move-result-object v1
    invoke-virtual {v0, v1}, Landroid/widget/Button;->setText(Ljava/lang/CharSequence;)V
    invoke-direct {p0}, Lcom/quiltor/sync/main/MainActivity;->updateStatus()V
    return-void

    :turn_on
    invoke-virtual {p0}, Landroid/content/Context;->getApplicationContext()Landroid/content/Context;
    move-result-object v0
    const-string v1, "wifi"
    invoke-virtual {v0, v1}, Landroid/content/Context;->getSystemService(Ljava/lang/String;)Ljava/lang/Object;
    move-result-object v0
    check-cast v0, Landroid/net/wifi/WifiManager;
    invoke-virtual {v0}, Landroid/net/wifi/WifiManager;->getConnectionInfo()Landroid/net/wifi/WifiInfo;
    move-result-object v0
    invoke-virtual {v0}, Landroid/net/wifi/WifiInfo;->getIpAddress()I
    move-result v0
    if-nez v0, :on_wifi
    iget-object v1, p0, Lcom/quiltor/sync/main/MainActivity;->transfer:Landroid/widget/TextView;
    sget v2, Lcom/quiltor/sync/main/R$string;->no_wifi:I
    invoke-virtual {p0, v2}, Lcom/quiltor/sync/main/MainActivity;->text(I)Ljava/lang/String;
    move-result-object v2
    invoke-virtual {v1, v2}, Landroid/widget/TextView;->setText(Ljava/lang/CharSequence;)V
    return-void

    :on_wifi
    const/4 v1, 0x4
    new-array v1, v1, [B
    const/4 v2, 0x0
    int-to-byte v3, v0
    aput-byte v3, v1, v2
    const/4 v2, 0x1
    shr-int/lit8 v3, v0, 0x8
    int-to-byte v3, v3
    aput-byte v3, v1, v2
    const/4 v2, 0x2
    shr-int/lit8 v3, v0, 0x10
    int-to-byte v3, v3
    aput-byte v3, v1, v2
    const/4 v2, 0x3
    shr-int/lit8 v3, v0, 0x18
    int-to-byte v3, v3
    aput-byte v3, v1, v2
    :try_start
    invoke-static {v1}, Ljava/net/InetAddress;->getByAddress([B)Ljava/net/InetAddress;
    move-result-object v1
    new-instance v2, Lcom/quiltor/sync/main/CompanionServer;
    sget v3, Lcom/quiltor/sync/main/MainActivity;->port:I
    const/4 v4, 0x1
    invoke-direct {v2, p0, v1, v3, v4}, Lcom/quiltor/sync/main/CompanionServer;-><init>(Lcom/quiltor/sync/main/MainActivity;Ljava/net/InetAddress;IZ)V
    iput-object v2, p0, Lcom/quiltor/sync/main/MainActivity;->wifi:Lcom/quiltor/sync/main/CompanionServer;
    invoke-virtual {v1}, Ljava/net/InetAddress;->getHostAddress()Ljava/lang/String;
    move-result-object v1
    iput-object v1, p0, Lcom/quiltor/sync/main/MainActivity;->wifiAddress:Ljava/lang/String;
    :try_end
    .catch Ljava/io/IOException; {:try_start .. :try_end} :failed
    new-instance v1, Ljava/lang/Thread;
    invoke-direct {v1, v2}, Ljava/lang/Thread;-><init>(Ljava/lang/Runnable;)V
    invoke-virtual {v1}, Ljava/lang/Thread;->start()V
    iget-object v1, p0, Lcom/quiltor/sync/main/MainActivity;->wifiButton:Landroid/widget/Button;
    sget v2, Lcom/quiltor/sync/main/R$string;->wifi_turn_off:I
    invoke-virtual {p0, v2}, Lcom/quiltor/sync/main/MainActivity;->text(I)Ljava/lang/String;
    move-result-object v2
    invoke-virtual {v1, v2}, Landroid/widget/Button;->setText(Ljava/lang/CharSequence;)V
    invoke-direct {p0}, Lcom/quiltor/sync/main/MainActivity;->updateStatus()V
    return-void

    :failed
    move-exception v0
    invoke-virtual {v0}, Ljava/lang/Throwable;->getMessage()Ljava/lang/String;
    move-result-object v2
    sget v1, Lcom/quiltor/sync/main/R$string;->cannot_listen_wifi:I
    invoke-virtual {p0, v1, v2}, Lcom/quiltor/sync/main/MainActivity;->text(ILjava/lang/Object;)Ljava/lang/String;
    move-result-object v1
    iget-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->transfer:Landroid/widget/TextView;
    invoke-virtual {v0, v1}, Landroid/widget/TextView;->setText(Ljava/lang/CharSequence;)V
    return-void
.end method

.method private requestRole()V
    .locals 3
    invoke-static {p0}, Landroid/provider/Telephony$Sms;->getDefaultSmsPackage(Landroid/content/Context;)Ljava/lang/String;
    move-result-object v0
    iput-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->previousSmsApp:Ljava/lang/String;
    sget v0, Landroid/os/Build$VERSION;->SDK_INT:I
    const/16 v1, 0x1d
    if-ge v0, v1, :role_manager
    new-instance v0, Landroid/content/Intent;
    const-string v1, "android.provider.Telephony.ACTION_CHANGE_DEFAULT"
    invoke-direct {v0, v1}, Landroid/content/Intent;-><init>(Ljava/lang/String;)V
    const-string v1, "package"
    invoke-virtual {p0}, Landroid/content/Context;->getPackageName()Ljava/lang/String;
    move-result-object v2
    invoke-virtual {v0, v1, v2}, Landroid/content/Intent;->putExtra(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;
    goto :ask
    :role_manager
    const-string v0, "role"
    invoke-virtual {p0, v0}, Landroid/content/Context;->getSystemService(Ljava/lang/String;)Ljava/lang/Object;
    move-result-object v0
    check-cast v0, Landroid/app/role/RoleManager;
    const-string v1, "android.app.role.SMS"
    invoke-virtual {v0, v1}, Landroid/app/role/RoleManager;->createRequestRoleIntent(Ljava/lang/String;)Landroid/content/Intent;
    move-result-object v0
    :ask
    const/4 v1, 0x2
    invoke-virtual {p0, v0, v1}, Landroid/app/Activity;->startActivityForResult(Landroid/content/Intent;I)V
    return-void
.end method

.method private giveBack()V
    .locals 3
    sget v0, Landroid/os/Build$VERSION;->SDK_INT:I
    const/16 v1, 0x18
    if-ge v0, v1, :default_apps
    new-instance v0, Landroid/content/Intent;
    const-string v1, "android.provider.Telephony.ACTION_CHANGE_DEFAULT"
    invoke-direct {v0, v1}, Landroid/content/Intent;-><init>(Ljava/lang/String;)V
    const-string v1, "package"
    iget-object v2, p0, Lcom/quiltor/sync/main/MainActivity;->previousSmsApp:Ljava/lang/String;
    invoke-virtual {v0, v1, v2}, Landroid/content/Intent;->putExtra(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;
    goto :open
    :default_apps
    new-instance v0, Landroid/content/Intent;
    const-string v1, "android.settings.MANAGE_DEFAULT_APPS_SETTINGS"
    invoke-direct {v0, v1}, Landroid/content/Intent;-><init>(Ljava/lang/String;)V
    :open
    invoke-virtual {p0, v0}, Landroid/app/Activity;->startActivity(Landroid/content/Intent;)V
    return-void
.end method

.method askToAccept(Ljava/lang/String;)Z
    .locals 3
    iget-object v0, p0, Lcom/quiltor/sync/main/MainActivity;->accepted:Ljava/util/Set;
    invoke-interface {v0, p1}, Ljava/util/Set;->contains(Ljava/lang/Object;)Z
    move-result v1
    if-eqz v1, :ask
    const/4 v1, 0x1
    return v1
    :ask
    sget v1, Lcom/quiltor/sync/main/R$string;->waiting_for_allow:I
    invoke-virtual {p0, v1, p1}, Lcom/quiltor/sync/main/MainActivity;->text(ILjava/lang/Object;)Ljava/lang/String;
    move-result-object v1
    invoke-virtual {p0, v1}, Lcom/quiltor/sync/main/MainActivity;->showTransfer(Ljava/lang/String;)V
    new-instance v1, Lcom/quiltor/sync/main/AcceptDialog;
    invoke-direct {v1, p0, p1}, Lcom/quiltor/sync/main/AcceptDialog;-><init>(Landroid/app/Activity;Ljava/lang/String;)V
    invoke-virtual {p0, v1}, Landroid/app/Activity;->runOnUiThread(Ljava/lang/Runnable;)V
    invoke-virtual {v1}, Lcom/quiltor/sync/main/AcceptDialog;->await()Z
    move-result v1
    if-eqz v1, :refused
    invoke-interface {v0, p1}, Ljava/util/Set;->add(Ljava/lang/Object;)Z
    :refused
    return v1
.end method

.method showTransfer(Ljava/lang/String;)V
    .locals 2
    new-instance v0, Lcom/quiltor/sync/main/ScreenText;
    iget-object v1, p0, Lcom/quiltor/sync/main/MainActivity;->transfer:Landroid/widget/TextView;
    invoke-direct {v0, v1, p1}, Lcom/quiltor/sync/main/ScreenText;-><init>(Landroid/widget/TextView;Ljava/lang/String;)V
    invoke-virtual {p0, v0}, Landroid/app/Activity;->runOnUiThread(Ljava/lang/Runnable;)V
    return-void
.end method

.method holdsSmsRole()Z
    .locals 2
    invoke-virtual {p0}, Landroid/content/Context;->getPackageName()Ljava/lang/String;
    move-result-object v0
    invoke-static {p0}, Landroid/provider/Telephony$Sms;->getDefaultSmsPackage(Landroid/content/Context;)Ljava/lang/String;
    move-result-object v1
    invoke-virtual {v0, v1}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v0
    return v0
.end method
