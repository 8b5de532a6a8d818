# Listens on one address of the phone (its loopback, which the adb forward
# reaches, or its Wi-Fi address once the user turns that on) and gives each
# computer that connects a session of its own.
#
#   final class CompanionServer implements Runnable {
#       private final MainActivity screen;
#       private final ServerSocket server;
#       private final boolean overWifi;
#       CompanionServer(MainActivity screen, InetAddress address, int port, boolean overWifi)
#               throws IOException {
#           this.screen = screen;
#           this.overWifi = overWifi;
#           server = new ServerSocket();
#           server.setReuseAddress(true);   // a restarted screen gets its port back at once
#           server.bind(new InetSocketAddress(address, port), 4);
#       }
#       int port() { return server.getLocalPort(); }
#       public void run() {
#           try {
#               for (;;) new Thread(new ProtocolSession(screen, server.accept(), overWifi)).start();
#           } catch (IOException e) {
#               // closed: the screen went away or Wi-Fi was turned off
#           }
#       }
#       void close() { try { server.close(); } catch (IOException e) { } }
#   }
.class final Lcom/quiltor/sync/main/CompanionServer;
.super Ljava/lang/Object;
.implements Ljava/lang/Runnable;
.source "CompanionServer.java"

.field private final overWifi:Z
.field private final screen:Lcom/quiltor/sync/main/MainActivity;
.field private final server:Ljava/net/ServerSocket;

.method constructor <init>(Lcom/quiltor/sync/main/MainActivity;Ljava/net/InetAddress;IZ)V
    .locals 3
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p1, p0, Lcom/quiltor/sync/main/CompanionServer;->screen:Lcom/quiltor/sync/main/MainActivity;
    iput-boolean p4, p0, Lcom/quiltor/sync/main/CompanionServer;->overWifi:Z
    new-instance v0, Ljava/net/ServerSocket;
    invoke-direct {v0}, Ljava/net/ServerSocket;-><init>()V
    iput-object v0, p0, Lcom/quiltor/sync/main/CompanionServer;->server:Ljava/net/ServerSocket;
    const/4 v1, 0x1
    invoke-virtual {v0, v1}, Ljava/net/ServerSocket;->setReuseAddress(Z)V
    new-instance v1, Ljava/net/InetSocketAddress;
    invoke-direct {v1, p2, p3}, Ljava/net/InetSocketAddress;-><init>(Ljava/net/InetAddress;I)V
    const/4 v2, 0x4
    invoke-virtual {v0, v1, v2}, Ljava/net/ServerSocket;->bind(Ljava/net/SocketAddress;I)V
    return-void
.end method

.method port()I
    .locals 1
    iget-object v0, p0, Lcom/quiltor/sync/main/CompanionServer;->server:Ljava/net/ServerSocket;
    invoke-virtual {v0}, Ljava/net/ServerSocket;->getLocalPort()I
    move-result v0
    return v0
.end method

.method public run()V
    .locals 5
    iget-object v0, p0, Lcom/quiltor/sync/main/CompanionServer;->server:Ljava/net/ServerSocket;
    iget-object v1, p0, Lcom/quiltor/sync/main/CompanionServer;->screen:Lcom/quiltor/sync/main/MainActivity;
    iget-boolean v2, p0, Lcom/quiltor/sync/main/CompanionServer;->overWifi:Z
    :try_start
    :next
    invoke-virtual {v0}, Ljava/net/ServerSocket;->accept()Ljava/net/Socket;
    move-result-object v3
    new-instance v4, Lcom/quiltor/sync/main/ProtocolSession;
    invoke-direct {v4, v1, v3, v2}, Lcom/quiltor/sync/main/ProtocolSession;-><init>(Lcom/quiltor/sync/main/MainActivity;Ljava/net/Socket;Z)V
    new-instance v3, Ljava/lang/Thread;
    invoke-direct {v3, v4}, Ljava/lang/Thread;-><init>(Ljava/lang/Runnable;)V
    invoke-virtual {v3}, Ljava/lang/Thread;->start()V
    goto :next
    :try_end
    .catch Ljava/io/IOException; {:try_start .. :try_end} :closed
    :closed
    return-void
.end method

.method close()V
    .locals 1
    :try_start
    iget-object v0, p0, Lcom/quiltor/sync/main/CompanionServer;->server:Ljava/net/ServerSocket;
    invoke-virtual {v0}, Ljava/net/ServerSocket;->close()V
    :try_end
    .catch Ljava/io/IOException; {:try_start .. :try_end} :closed
    :closed
    return-void
.end method
