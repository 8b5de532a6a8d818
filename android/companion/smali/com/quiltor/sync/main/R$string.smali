# The ids of the app's texts in res/values, as res/values/public.xml fixes
# them (test_companion_package checks the two agree and that aapt gave
# them).
#
#   final class R { static final class string { ... } }
.class final Lcom/quiltor/sync/main/R$string;
.super Ljava/lang/Object;
.source "R.java"

.field static final channel_incoming:I = 0x7f020000
.field static final incoming_title:I = 0x7f020001
