# The "respond via message" service a default SMS app must declare (the
# phone app's quick replies to a call). This app sends no messages, so it
# ends every request at once.
#
#   public class RespondService extends Service {
#       public IBinder onBind(Intent intent) { return null; }
#       public int onStartCommand(Intent intent, int flags, int startId) {
#           stopSelf(startId);
#           return START_NOT_STICKY;
#       }
#   }
.class public Lcom/quiltor/sync/main/RespondService;
.super Landroid/app/Service;
.source "RespondService.java"

.method public constructor <init>()V
    .locals 0
    invoke-direct {p0}, Landroid/app/Service;-><init>()V
    return-void
.end method

.method public onBind(Landroid/content/Intent;)Landroid/os/IBinder;
    .locals 1
    const/4 v0, 0x0
    return-object v0
.end method

.method public onStartCommand(Landroid/content/Intent;II)I
    .locals 1
    invoke-virtual {p0, p3}, Landroid/app/Service;->stopSelf(I)V
    const/4 v0, 0x2
    return v0
.end method
