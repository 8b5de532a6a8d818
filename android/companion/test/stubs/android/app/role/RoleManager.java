package android.app.role;

import android.content.Intent;

public final class RoleManager {
    public Intent createRequestRoleIntent(String role) {
        return new Intent("android.app.role.action.REQUEST_ROLE").putExtra("role", role);
    }
}
