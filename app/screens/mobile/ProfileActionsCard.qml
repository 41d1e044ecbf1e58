pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The Actions card: verify e-mail, text size, theme, sample companies, delete company data and
// logout. The sample and delete rows follow the sample-company mode wherever it changes.
ProfileSection {
    id: root
    objectName: "actionsCard"
    required property MobileProfileTabState profile
    signal fontSizeRequested()
    signal themeRequested()
    signal samplePickerRequested()
    title: "Actions"
    icon: "tune"

    ProfileActionRow {
        objectName: "verifyEmailRow"
        visible: root.profile.showVerificationBanner
        colour: AppColors.current.amber
        icon: "mark_email_unread"
        label: "Verify Email"
        action: function() { root.profile.verifyEmail() }
    }
    ProfileDivider { visible: root.profile.showVerificationBanner }
    ProfileActionRow {
        objectName: "fontSizeRow"
        colour: AppColors.current.purple
        icon: "format_size"
        label: root.profile.actions.fontSizeRowText
        action: function() { root.fontSizeRequested() }
    }
    ProfileDivider {}
    ProfileActionRow {
        objectName: "themeRow"
        colour: AppColors.current.brand
        icon: "dark_mode"
        label: root.profile.actions.themeRowText
        action: function() { root.themeRequested() }
    }
    ProfileDivider {}
    ProfileActionRow {
        objectName: "sampleRow"
        colour: root.profile.actions.sampleActive ? AppColors.current.demoAction : AppColors.current.brand
        icon: "science"
        label: root.profile.actions.sampleRowText
        action: function() { root.samplePickerRequested() }
    }
    ProfileDivider {}
    ProfileActionRow {
        objectName: "deleteCompanyDataRow"
        colour: root.profile.actions.sampleActive ? AppColors.textSecondary : AppColors.current.negative
        icon: root.profile.actions.sampleActive ? "lock" : "cleaning_services"
        label: root.profile.actions.sampleActive ? "Delete Company Data · not for samples" : "Delete Company Data"
        loading: !root.profile.actions.sampleActive && root.profile.actions.deletingCompanyData
        action: root.profile.actions.sampleActive || root.profile.actions.deletingCompanyData
                ? null : function() { root.profile.actions.requestDeleteCompanyData() }
    }
    ProfileDivider {}
    ProfileActionRow {
        objectName: "logoutRow"
        colour: AppColors.current.negative
        icon: "logout"
        label: "Logout"
        action: function() { root.profile.requestLogout() }
    }
}
