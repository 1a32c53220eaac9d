import type { ButtonHTMLAttributes, Ref } from "react";
import { joinClasses } from "./joinClasses";
import { Spinner } from "./Spinner";

export type ButtonVariant = "primary" | "secondary" | "outline" | "ghost" | "link" | "danger";

export type ButtonProps = ButtonHTMLAttributes<HTMLButtonElement> & {
  variant?: ButtonVariant;
  size?: "sm" | "md";
  loading?: boolean;
  ref?: Ref<HTMLButtonElement>;
};

const variantClasses: Record<ButtonVariant, string> = {
  primary: "bg-primary text-on-primary border border-primary hover:bg-primary-hover hover:border-primary-hover",
  secondary: "bg-elevated text-ink border border-border hover:bg-sunken",
  outline: "bg-transparent text-ink border border-control hover:bg-soft",
  ghost: "bg-transparent text-ink-2 border border-transparent hover:bg-soft hover:text-ink",
  link: "bg-transparent text-primary border border-transparent underline-offset-2 hover:underline px-0!",
  danger: "bg-surface text-loss border border-loss/40 hover:bg-loss-soft",
};

const sizeClasses = {
  sm: "h-7 px-2.5 text-[12.5px] gap-1.5 rounded-md",
  md: "h-9 px-3.5 text-[13.5px] gap-2 rounded-lg",
};

/** A button of type "button" unless told otherwise; busy while `loading`. */
export function Button({ variant = "secondary", size = "md", loading = false, disabled, className, children, type, ...rest }: ButtonProps) {
  return (
    <button
      type={type ?? "button"}
      disabled={disabled || loading}
      aria-busy={loading || undefined}
      className={joinClasses(
        "inline-flex shrink-0 cursor-pointer items-center justify-center font-medium whitespace-nowrap transition-colors disabled:cursor-not-allowed disabled:opacity-55",
        sizeClasses[size],
        variantClasses[variant],
        className,
      )}
      {...rest}
    >
      {loading && <Spinner size={size === "sm" ? 13 : 15} />}
      {children}
    </button>
  );
}
