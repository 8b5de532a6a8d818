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
.field static final no_transfer:I = 0x7f020002
.field static final wifi_turn_on:I = 0x7f020003
.field static final wifi_turn_off:I = 0x7f020004
.field static final role_take:I = 0x7f020005
.field static final role_give_back:I = 0x7f020006
.field static final cannot_listen:I = 0x7f020007
.field static final listening:I = 0x7f020008
.field static final wifi_off:I = 0x7f020009
.field static final wifi_at:I = 0x7f02000a
.field static final view_all:I = 0x7f02000b
.field static final view_restricted:I = 0x7f02000c
.field static final no_wifi:I = 0x7f02000d
.field static final cannot_listen_wifi:I = 0x7f02000e
.field static final waiting_for_allow:I = 0x7f02000f
.field static final accept_title:I = 0x7f020010
.field static final accept_message:I = 0x7f020011
.field static final accept_allow:I = 0x7f020012
.field static final accept_refuse:I = 0x7f020013
.field static final refused_computer:I = 0x7f020014
.field static final connected_computer:I = 0x7f020015
.field static final sent_all:I = 0x7f020016
.field static final sent_received:I = 0x7f020017
.field static final cannot_read:I = 0x7f020018
.field static final not_default:I = 0x7f020019
.field static final wrote:I = 0x7f02001a
.field static final malformed_upload:I = 0x7f02001b
