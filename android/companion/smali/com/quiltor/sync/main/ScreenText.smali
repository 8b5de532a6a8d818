# Sets one line of the screen; posted to the window's thread by the
# connection threads, which may not touch views themselves.
#
#   final class ScreenText implements Runnable {
#       private final TextView view;
#       private final String text;
#       ScreenText(TextView view, String text) { this.view = view; this.text = text; }
#       public void run() { view.setText(text); }
#   }
.class final Lcom/quiltor/sync/main/ScreenText;
.super Ljava/lang/Object;
.implements Ljava/lang/Runnable;
.source "ScreenText.java"

.field private final text:Ljava/lang/String;
.field private final view:Landroid/widget/TextView;

.method constructor <init>(Landroid/widget/TextView;Ljava/lang/String;)V
    .locals 0
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p1, p0, Lcom/quiltor/sync/main/ScreenText;->view:Landroid/widget/TextView;
    iput-object p2, p0, Lcom/quiltor/sync/main/ScreenText;->text:Ljava/lang/String;
    return-void
.end method

.method public run()V
    .locals 2
    iget-object v0, p0, Lcom/quiltor/sync/main/ScreenText;->view:Landroid/widget/TextView;
    iget-object v1, p0, Lcom/quiltor/sync/main/ScreenText;->text:Ljava/lang/String;
    invoke-virtual {v0, v1}, Landroid/widget/TextView;->setText(Ljava/lang/CharSequence;)V
    return-void
.end method
