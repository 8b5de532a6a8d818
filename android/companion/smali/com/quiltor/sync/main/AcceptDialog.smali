# Asks the user whether a computer that came over Wi-Fi may have this
# phone's messages: the protocol has no password, so on a shared network
# anyone could ask. The connection's thread waits for the answer; no answer
# within two minutes counts as no.
#
#   final class AcceptDialog implements Runnable, DialogInterface.OnClickListener {
#       private final Activity activity;
#       private final String address;
#       private int answer;              // 0 not yet, 1 allowed, -1 refused
#       AcceptDialog(Activity activity, String address) { ... }
#       public void run() {              // on the window's thread
#           new AlertDialog.Builder(activity)
#               .setTitle(activity.getString(R.string.accept_title))
#               .setMessage(activity.getString(R.string.accept_message, address))
#               .setPositiveButton(activity.getString(R.string.accept_allow), this)
#               .setNegativeButton(activity.getString(R.string.accept_refuse), this)
#               .setCancelable(false)
#               .show();
#       }
#       public synchronized void onClick(DialogInterface dialog, int which) {
#           answer = which == DialogInterface.BUTTON_POSITIVE ? 1 : -1;
#           notifyAll();
#       }
#       synchronized boolean await() throws InterruptedException {
#           long end = System.currentTimeMillis() + 120000;
#           for (long left = 120000; answer == 0 && left > 0; left = end - System.currentTimeMillis())
#               wait(left);
#           return answer > 0;
#       }
#   }
.class final Lcom/quiltor/sync/main/AcceptDialog;
.super Ljava/lang/Object;
.implements Ljava/lang/Runnable;
.implements Landroid/content/DialogInterface$OnClickListener;
.source "AcceptDialog.java"

.field private final activity:Landroid/app/Activity;
.field private final address:Ljava/lang/String;
.field private answer:I

.method constructor <init>(Landroid/app/Activity;Ljava/lang/String;)V
    .locals 0
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p1, p0, Lcom/quiltor/sync/main/AcceptDialog;->activity:Landroid/app/Activity;
    iput-object p2, p0, Lcom/quiltor/sync/main/AcceptDialog;->address:Ljava/lang/String;
    return-void
.end method

.method public run()V
    .locals 4
    new-instance v0, Landroid/app/AlertDialog$Builder;
    iget-object v1, p0, Lcom/quiltor/sync/main/AcceptDialog;->activity:Landroid/app/Activity;
    invoke-direct {v0, v1}, Landroid/app/AlertDialog$Builder;-><init>(Landroid/content/Context;)V
    iget-object v1, p0, Lcom/quiltor/sync/main/AcceptDialog;->activity:Landroid/app/Activity;
    sget v2, Lcom/quiltor/sync/main/R$string;->accept_title:I
    invoke-virtual {v1, v2}, Landroid/content/Context;->getString(I)Ljava/lang/String;
    move-result-object v1
    invoke-virtual {v0, v1}, Landroid/app/AlertDialog$Builder;->setTitle(Ljava/lang/CharSequence;)Landroid/app/AlertDialog$Builder;
    const/4 v1, 0x1
    new-array v1, v1, [Ljava/lang/Object;
    const/4 v2, 0x0
    iget-object v3, p0, Lcom/quiltor/sync/main/AcceptDialog;->address:Ljava/lang/String;
    aput-object v3, v1, v2
    iget-object v2, p0, Lcom/quiltor/sync/main/AcceptDialog;->activity:Landroid/app/Activity;
    sget v3, Lcom/quiltor/sync/main/R$string;->accept_message:I
    invoke-virtual {v2, v3, v1}, Landroid/content/Context;->getString(I[Ljava/lang/Object;)Ljava/lang/String;
    move-result-object v1
    invoke-virtual {v0, v1}, Landroid/app/AlertDialog$Builder;->setMessage(Ljava/lang/CharSequence;)Landroid/app/AlertDialog$Builder;
    iget-object v1, p0, Lcom/quiltor/sync/main/AcceptDialog;->activity:Landroid/app/Activity;
    sget v2, Lcom/quiltor/sync/main/R$string;->accept_allow:I
    invoke-virtual {v1, v2}, Landroid/content/Context;->getString(I)Ljava/lang/String;
    move-result-object v1
    invoke-virtual {v0, v1, p0}, Landroid/app/AlertDialog$Builder;->setPositiveButton(Ljava/lang/CharSequence;Landroid/content/DialogInterface$OnClickListener;)Landroid/app/AlertDialog$Builder;
    iget-object v1, p0, Lcom/quiltor/sync/main/AcceptDialog;->activity:Landroid/app/Activity;
    sget v2, Lcom/quiltor/sync/main/R$string;->accept_refuse:I
    invoke-virtual {v1, v2}, Landroid/content/Context;->getString(I)Ljava/lang/String;
    move-result-object v1
    invoke-virtual {v0, v1, p0}, Landroid/app/AlertDialog$Builder;->setNegativeButton(Ljava/lang/CharSequence;Landroid/content/DialogInterface$OnClickListener;)Landroid/app/AlertDialog$Builder;
    const/4 v1, 0x0
    invoke-virtual {v0, v1}, Landroid/app/AlertDialog$Builder;->setCancelable(Z)Landroid/app/AlertDialog$Builder;
    invoke-virtual {v0}, Landroid/app/AlertDialog$Builder;->show()Landroid/app/AlertDialog;
    return-void
.end method

.method public declared-synchronized onClick(Landroid/content/DialogInterface;I)V
    .locals 1
    monitor-enter p0
    :try_start
    const/4 v0, 0x1
    const/4 p1, -0x1
    if-eq p2, p1, :chosen
    const/4 v0, -0x1
    :chosen
    iput v0, p0, Lcom/quiltor/sync/main/AcceptDialog;->answer:I
    invoke-virtual {p0}, Ljava/lang/Object;->notifyAll()V
    monitor-exit p0
    :try_end
    .catchall {:try_start .. :try_end} :failed
    return-void
    :failed
    move-exception v0
    monitor-exit p0
    throw v0
.end method

.method declared-synchronized await()Z
    .locals 6
    monitor-enter p0
    :try_start
    invoke-static {}, Ljava/lang/System;->currentTimeMillis()J
    move-result-wide v0
    const-wide/32 v2, 0x1d4c0
    add-long/2addr v0, v2
    :wait_more
    iget v4, p0, Lcom/quiltor/sync/main/AcceptDialog;->answer:I
    if-nez v4, :answered
    const-wide/16 v4, 0x0
    cmp-long v4, v2, v4
    if-lez v4, :answered
    invoke-virtual {p0, v2, v3}, Ljava/lang/Object;->wait(J)V
    invoke-static {}, Ljava/lang/System;->currentTimeMillis()J
    move-result-wide v4
    sub-long v2, v0, v4
    goto :wait_more
    :answered
    iget v4, p0, Lcom/quiltor/sync/main/AcceptDialog;->answer:I
    monitor-exit p0
    :try_end
    .catchall {:try_start .. :try_end} :failed
    if-lez v4, :refused
    const/4 v4, 0x1
    return v4
    :refused
    const/4 v4, 0x0
    return v4
    :failed
    move-exception v5
    monitor-exit p0
    throw v5
.end method
